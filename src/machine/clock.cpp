/*
 * Answers retrace reads from a count of the reads or from the steady time since construction.
 */
#include "machine/clock.h"

#include <cmath>

namespace machine {

Clock::Clock(ClockKind kind) : kind_(kind), start_(std::chrono::steady_clock::now()) {}

bool Clock::read_retrace() {
    constexpr double retrace_start =
        static_cast<double>(ticks_per_frame - retrace_ticks) / ticks_per_frame;
    if (kind_ == ClockKind::virtual_clock) {
        // Ticks 56 to 63 of every 64 are retrace; the first read tests tick 0.
        bool retrace = ticks_ % ticks_per_frame >= ticks_per_frame - retrace_ticks;
        ++ticks_;
        return retrace;
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    double frames = elapsed.count() * real_frames_per_second;
    return frames - std::floor(frames) >= retrace_start;
}

}  // namespace machine
