#include "panel/event_loop.h"

#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/kinds.h"
#include "platform/host_requests.h"
#include "platform/mouse.h"

namespace panel {

int16_t current_button = -1;
uint8_t panel_running = 0;
uint8_t panel_handled = 0;

namespace {

HostRequestHandler host_request_handler = nullptr;

constexpr int16_t key_esc = 27;
constexpr int16_t new_press = 0;

int16_t button_bits() {
    const platform::MouseState& m = platform::mouse_state;
    return static_cast<int16_t>(m.right * 2 + m.left);
}

bool inside(int mx, int my, int left, int top, const Button& b) {
    return left <= mx && mx < left + b.width && top <= my && my < top + b.height;
}

// The left button is asked first, so both buttons on a record that takes the
// left one are dispatched even when the record refuses the right one.
bool press_reaches(const Button& b) {
    const platform::MouseState& m = platform::mouse_state;
    if (m.left == 1 && (b.style & style_no_left) == 0) return true;
    return m.right == 1 && (b.style & style_no_right) == 0;
}

void dispatch_to_record(int16_t index) {
    const Button& b = current_panel[index];
    if (!press_reaches(b)) return;
    if ((b.state & state_disabled) != 0) return;
    const ButtonHandler kind_handler = handler_of_kind(b.kind);
    // A kind without a handler is a record the table does not describe: its
    // press runs nothing, its action included.
    if (kind_handler == nullptr) return;
    panel_handled = 0;
    kind_handler(index, button_bits());
    // The kind handler may have opened another Panel; the action is read anew.
    const ButtonHandler action = current_panel[index].action;
    if (action != nullptr && panel_handled == 0) action(index, button_bits());
}

void dispatch_press() {
    hit_test();
    if (current_button == -1) {
        const ButtonHandler canvas = canvas_handler();
        if (canvas != nullptr) canvas(-1, button_bits());
        return;
    }
    dispatch_to_record(current_button);
}

}  // namespace

void run_panel(int16_t x, int16_t y, Panel panel) {
    show_panel(x, y, panel);
    platform::mouse_cursor(1);
    panel_running = 1;
    for (;;) {
        if (wait_event() == key_esc) break;
        dispatch_press();
        if (panel_running == 0) break;
    }
    hide_panel();
    platform::mouse_cursor(0);
}

int16_t wait_event() {
    platform::MouseState& m = platform::mouse_state;
    for (;;) {
        const int16_t was_left = m.left;
        const int16_t was_right = m.right;
        platform::poll_mouse();
        if ((m.left != was_left && m.left == 1) || (m.right != was_right && m.right == 1)) {
            return new_press;
        }
        if (host_request_handler != nullptr && platform::host_request_pending()) {
            host_request_handler();
        }
        if ((platform::read_key() & 0xff) == key_esc) return key_esc;
    }
}

int16_t hit_test() {
    const platform::MouseState& m = platform::mouse_state;
    const Button& frame = current_panel[0];
    current_button = -1;
    if (inside(m.x, m.y, frame.x, frame.y, frame)) current_button = 0;
    for (int16_t i = 1; current_panel[i].width != 0; ++i) {
        const Button& b = current_panel[i];
        if (inside(m.x, m.y, frame.x + b.x, frame.y + b.y, b)) {
            current_button = i;
            break;
        }
    }
    return current_button;
}

int16_t open_panel(Panel panel) {
    panel_handled = 1;
    hide_panel();
    return show_panel(panel[0].x, panel[0].y, panel);
}

void stop_panel() {
    panel_running = 0;
}

void set_host_request_handler(HostRequestHandler handler) {
    host_request_handler = handler;
}

void reset_event_loop() {
    current_button = -1;
    panel_running = 0;
    panel_handled = 0;
    host_request_handler = nullptr;
    reset_kind_handlers();
}

}  // namespace panel
