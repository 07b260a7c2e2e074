// A press on a record of current_panel handled as the event loop handles a
// dispatched one: the mouse state set to the press, the handler of the
// record's kind, then the record's own action, both given the button bits.
// For tests that link the panel toolkit; the loop's own rules (which presses
// are dispatched at all) are the event loop's tests.
#pragma once

#include <cstdint>

#include "panel/button.h"
#include "panel/current_panel.h"
#include "panel/event_loop.h"
#include "panel/kinds.h"
#include "platform/mouse.h"

namespace test {

// The button bits of a press: left, right, or both together.
constexpr int16_t left = panel::button_left;
constexpr int16_t right = panel::button_right;
constexpr int16_t both = panel::button_left | panel::button_right;

// (dx, dy): where inside the record the mouse is, which matters to number
// buttons (the digit cell under the mouse).
inline void press_record(int16_t index, int16_t buttons, int16_t dx = 8, int16_t dy = 8) {
    const panel::Button& frame = panel::current_panel[0];
    const panel::Button& b = panel::current_panel[index];
    platform::MouseState& m = platform::mouse_state;
    m.x = static_cast<int16_t>(frame.x + b.x + dx);
    m.y = static_cast<int16_t>(frame.y + b.y + dy);
    m.left = (buttons & panel::button_left) != 0 ? 1 : 0;
    m.right = (buttons & panel::button_right) != 0 ? 1 : 0;
    panel::current_button = index;
    panel::panel_handled = 0;
    const panel::ButtonHandler kind = panel::handler_of_kind(b.kind);
    if (kind != nullptr) kind(index, buttons);
    const panel::ButtonHandler action = panel::current_panel[index].action;
    if (action != nullptr && panel::panel_handled == 0) action(index, buttons);
}

}  // namespace test
