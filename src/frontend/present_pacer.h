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

    // How long from `now` until the next frame begins.
    Clock::duration until_next_frame(Clock::time_point now = Clock::now()) const;

    static uint64_t frame_at(Clock::time_point start, Clock::time_point now);

  private:
    Clock::time_point start_;
    uint64_t last_frame_ = 0;
    bool presented_ = false;
};

// How long an idle poll may wait for a host event when the machine offers
// `offered_ms`: not at all while pointer events are still queued for the next
// polls, and while a change waits for the pacer, no longer than until the next
// frame, when it can be presented (rounded up to whole milliseconds).
int idle_wait_ms(int offered_ms, bool input_queued, bool present_pending,
                 PresentPacer::Clock::duration until_next_frame);

}  // namespace frontend
