#include "frontend/input_queue.h"

namespace frontend {

void InputQueue::push_motion(int x, int y) {
    // Motion after motion: only the last position matters to the next poll.
    if (!events_.empty() && events_.back().kind == PointerEvent::Kind::motion) {
        events_.back().x = x;
        events_.back().y = y;
        return;
    }
    events_.push_back({PointerEvent::Kind::motion, x, y, false, false});
}

void InputQueue::push_buttons(bool left, bool right) {
    events_.push_back({PointerEvent::Kind::buttons, 0, 0, left, right});
}

}  // namespace frontend
