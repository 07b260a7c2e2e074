#include "frontend/pointer_feed.h"

namespace frontend {

// The machine pumps the monitor at mouse polls and at key reads; only a poll
// may take a button transition, or the program could miss a press that came
// and went between two of its polls.
bool PointerFeed::at_mouse_poll() {
    const machine::Tally& tally = machine_.tally();
    const bool key_read = tally.key_reads != key_reads_seen_;
    key_reads_seen_ = tally.key_reads;
    return !key_read && tally.polls != transition_poll_;
}

bool PointerFeed::deliver() {
    const bool take_transition = at_mouse_poll();
    // Every button event brings the pointer's position along; where the mouse
    // is there already, handing it on would only count as a screen change and
    // spend this frame's present on a picture the press is about to change.
    auto motion = [this](int x, int y) {
        const machine::MouseDriver& mouse = machine_.mouse();
        if (x != mouse.x() || y != mouse.y()) machine_.input_pointer(x, y);
    };
    const bool took = queue_.deliver(take_transition, motion, [this](bool left, bool right) {
        machine_.input_buttons(left, right);
    });
    if (took) transition_poll_ = machine_.tally().polls;
    return took;
}

}  // namespace frontend
