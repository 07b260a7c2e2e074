// At most one present per retrace of the monitor: the 24 kHz mode's 56.42 Hz
// frame on the host's clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace frontend {

class PresentPacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit PresentPacer(Clock::time_point start = Clock::now()) : start_(start) {}

    // True when no present happened yet in the frame that `now` lies in; the
    // frame then counts as presented.
    bool take(Clock::time_point now = Clock::now());

    static uint64_t frame_at(Clock::time_point start, Clock::time_point now);

  private:
    Clock::time_point start_;
    uint64_t last_frame_ = 0;
    bool presented_ = false;
};

}  // namespace frontend
