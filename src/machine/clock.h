// The time base of the display's vertical retrace.
//   virtual: every status read advances one tick; a frame is 64 ticks and the
//            last 8 of them are retrace, so every wait ends after a known
//            number of reads (tests, scripted runs).
//   real:    the 24 kHz mode's 56.42 Hz frame, the last eighth of it retrace.
#pragma once

#include <chrono>
#include <cstdint>

#include "machine/machine.h"

namespace machine {

class Clock {
  public:
    static constexpr uint32_t ticks_per_frame = 64;
    static constexpr uint32_t retrace_ticks = 8;
    static constexpr double real_frames_per_second = 56.42;

    explicit Clock(ClockKind kind);

    // One status read: whether the display is in vertical retrace now.
    bool read_retrace();
    ClockKind kind() const { return kind_; }
    uint64_t ticks() const { return ticks_; }

  private:
    ClockKind kind_;
    uint64_t ticks_ = 0;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace machine
