#include "frontend/present_pacer.h"

namespace frontend {

namespace {

// 1 / 56.42 Hz in nanoseconds.
constexpr int64_t frame_ns = 17724211;

}  // namespace

uint64_t PresentPacer::frame_at(Clock::time_point start, Clock::time_point now) {
    const int64_t elapsed =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - start).count();
    return elapsed <= 0 ? 0 : static_cast<uint64_t>(elapsed / frame_ns);
}

bool PresentPacer::take(Clock::time_point now) {
    const uint64_t frame = frame_at(start_, now);
    if (presented_ && frame == last_frame_) return false;
    presented_ = true;
    last_frame_ = frame;
    return true;
}

}  // namespace frontend
