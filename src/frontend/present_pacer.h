// At most one present per refresh of the host's display: a present is held
// back until one refresh period has passed since the last one.
#pragma once

#include <chrono>
#include <cstdint>

namespace frontend {

class PresentPacer {
  public:
    using Clock = std::chrono::steady_clock;

    // The period of a display refreshing `hertz` times a second; a rate the
    // display does not tell (0 or less) counts as 60 Hz.
    static Clock::duration refresh_period(int hertz);

    explicit PresentPacer(Clock::duration period = refresh_period(0)) : period_(period) {}

    void set_period(Clock::duration period) { period_ = period; }
    // A present may be made at `now`.
    bool ready(Clock::time_point now = Clock::now()) const;
    // A present was made at `now`.
    void presented(Clock::time_point now = Clock::now());
    // How long from `now` until a present may be made (zero when it may now).
    Clock::duration until_ready(Clock::time_point now = Clock::now()) const;

  private:
    Clock::duration period_;
    Clock::time_point last_{};
    bool any_ = false;
};

// How long an idle poll may wait for a host event when the machine offers
// `offered_ms`: not at all while pointer events are still queued for the next
// polls, and while a change is held back by the pacer, no longer than until
// it can be presented (rounded up to whole milliseconds).
int idle_wait_ms(int offered_ms, bool input_queued, bool present_pending,
                 PresentPacer::Clock::duration until_ready);

}  // namespace frontend
