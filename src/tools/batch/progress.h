// The progress line of the form of many pictures, on a terminal only:
// "smooth98-batch: 120/340 pictures, 2 failed", redrawn at most ten times a
// second, and cleared for each line reporting a picture that failed.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace batch {

class ProgressLine {
  public:
    // Shown when `shown` and standard error is a terminal.
    ProgressLine(size_t total, bool shown);

    // One picture failed, with its line.
    void count_failure(const std::string& failure);
    // How many pictures were done so far (the failed ones not counted).
    void count_done(size_t done);
    // Redraws the line when it changed and the last drawing is old enough.
    void tick();
    // The line as it ends, and the end of the line.
    void finish();

  private:
    void draw();

    size_t total_ = 0;
    size_t done_ = 0;  // not counting the failed ones
    size_t failed_ = 0;
    bool shown_ = false;
    bool drawn_ = false;
    bool changed_ = false;
    std::chrono::steady_clock::time_point last_drawn_{};
};

}  // namespace batch
