/*
 * Spaces presents at least one period apart and works out how long an idle poll may sleep. The
 * caller reports each present through presented, which ready and until_ready measure from.
 */
#include "frontend/present_pacer.h"

#include <algorithm>

namespace frontend {

namespace {

constexpr int unknown_rate_hertz = 60;

}  // namespace

PresentPacer::Clock::duration PresentPacer::refresh_period(int hertz) {
    const int rate = hertz > 0 ? hertz : unknown_rate_hertz;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1000000000 / rate));
}

bool PresentPacer::ready(Clock::time_point now) const {
    // Before the first present last_ means nothing, so any_ lets that one through at once.
    return !any_ || now - last_ >= period_;
}

void PresentPacer::presented(Clock::time_point now) {
    any_ = true;
    last_ = now;
}

PresentPacer::Clock::duration PresentPacer::until_ready(Clock::time_point now) const {
    if (ready(now)) return Clock::duration::zero();
    return last_ + period_ - now;
}

int idle_wait_ms(int offered_ms, bool input_queued, bool present_pending,
                 PresentPacer::Clock::duration until_ready) {
    if (input_queued || offered_ms <= 0) return 0;
    if (!present_pending) return offered_ms;
    // Rounding up avoids waking just too early: 2.3 ms becomes 3, or offered_ms if that is less.
    const auto to_ready = std::chrono::ceil<std::chrono::milliseconds>(until_ready).count();
    return static_cast<int>(std::clamp<int64_t>(to_ready, 1, offered_ms));
}

}  // namespace frontend
