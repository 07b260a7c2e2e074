#include "tools/batch/progress.h"

#include <unistd.h>

#include <cstdio>

namespace batch {

namespace {

constexpr auto redraw_interval = std::chrono::milliseconds(100);
// Back to the start of the line and the rest of it erased.
constexpr const char* clear_line = "\r\033[K";

}  // namespace

ProgressLine::ProgressLine(size_t total, bool shown)
    : total_(total), shown_(shown && isatty(STDERR_FILENO) == 1) {}

void ProgressLine::count_failure(const std::string& failure) {
    changed_ = true;
    ++failed_;
    if (drawn_) std::fputs(clear_line, stderr);
    std::fprintf(stderr, "smooth98-batch: %s\n", failure.c_str());
    drawn_ = false;
}

void ProgressLine::count_done(size_t done) {
    if (done == done_) return;
    done_ = done;
    changed_ = true;
}

void ProgressLine::tick() {
    if (!shown_ || !changed_) return;
    const auto now = std::chrono::steady_clock::now();
    // A zero time means that nothing has been drawn yet, so the first change shows at once.
    if (last_drawn_ != std::chrono::steady_clock::time_point{} &&
        now - last_drawn_ < redraw_interval) {
        return;
    }
    last_drawn_ = now;
    draw();
}

void ProgressLine::finish() {
    if (!shown_) return;
    draw();
    std::fputc('\n', stderr);
}

void ProgressLine::draw() {
    std::fprintf(stderr, "%ssmooth98-batch: %zu/%zu pictures, %zu failed", clear_line,
                 done_ + failed_, total_, failed_);
    std::fflush(stderr);
    drawn_ = true;
    changed_ = false;
}

}  // namespace batch
