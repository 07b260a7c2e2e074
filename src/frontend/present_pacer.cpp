#include "frontend/present_pacer.h"

#include <algorithm>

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

PresentPacer::Clock::duration PresentPacer::until_next_frame(Clock::time_point now) const {
    const auto next_start =
        start_ +
        std::chrono::nanoseconds(static_cast<int64_t>(frame_at(start_, now) + 1) * frame_ns);
    return std::chrono::duration_cast<Clock::duration>(next_start - now);
}

int idle_wait_ms(int offered_ms, bool input_queued, bool present_pending,
                 PresentPacer::Clock::duration until_next_frame) {
    if (input_queued || offered_ms <= 0) return 0;
    if (!present_pending) return offered_ms;
    const auto to_frame = std::chrono::ceil<std::chrono::milliseconds>(until_next_frame).count();
    return static_cast<int>(std::clamp<int64_t>(to_frame, 1, offered_ms));
}

}  // namespace frontend
