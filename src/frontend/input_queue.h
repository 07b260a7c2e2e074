// Pointer motion and button transitions from the host, waiting for the
// program's next mouse poll. Each poll takes the motion up to the next button
// transition and at most that one transition, so a press and a release that
// both arrive between two polls are both seen.
#pragma once

#include <cstdint>
#include <deque>

namespace frontend {

struct PointerEvent {
    enum class Kind : uint8_t { motion, buttons };
    Kind kind = Kind::motion;
    int x = 0;  // motion: picture position
    int y = 0;
    bool left = false;  // buttons: the state after the transition
    bool right = false;
};

class InputQueue {
  public:
    void push_motion(int x, int y);
    void push_buttons(bool left, bool right);
    bool empty() const { return events_.empty(); }

    // Hands the waiting motion, and with `take_transition` the next button
    // transition, to the sinks in their order; stops after one transition.
    // True when a transition was handed on.
    template <typename MotionSink, typename ButtonSink>
    bool deliver(bool take_transition, MotionSink&& motion, ButtonSink&& buttons) {
        while (!events_.empty()) {
            const PointerEvent event = events_.front();
            if (event.kind == PointerEvent::Kind::motion) {
                motion(event.x, event.y);
                events_.pop_front();
                continue;
            }
            if (!take_transition) return false;
            buttons(event.left, event.right);
            events_.pop_front();
            return true;
        }
        return false;
    }

    void clear() { events_.clear(); }

  private:
    std::deque<PointerEvent> events_;
};

}  // namespace frontend
