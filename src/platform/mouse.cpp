// The mouse driver calls (interrupt 33h) and direct console input.
#include "platform/mouse.h"

#include "machine/pc98.h"

namespace platform {

MouseState mouse_state;

namespace {

// Only AX is filled in, the other registers keep their defaults, and the result is the whole
// register set of the answer.
machine::Registers mouse_call(uint16_t function) {
    machine::Registers in;
    in.ax = function;
    return machine::current().mouse_interrupt(in);
}

constexpr uint16_t function_reset = 0;
constexpr uint16_t function_show = 1;
constexpr uint16_t function_hide = 2;
constexpr uint16_t function_status = 3;
constexpr uint16_t bx_left = 0x0001;

}  // namespace

MouseState decode_mouse(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    MouseState state;
    // AX above 3 means left down whatever BX holds, while AX of exactly 3 leaves it to bit 0 of
    // BX. So AX = 3, BX = 2 gives right only, AX = 3, BX = 3 gives both, and AX = FFFFh, BX = 0
    // gives left only.
    state.left = (ax > 3 || (ax == 3 && (bx & bx_left))) ? 1 : 0;
    state.right = bx > 1 ? 1 : 0;
    // Read as signed: FFFFh becomes -1, which mouse_point later clamps to 0.
    state.x = static_cast<int16_t>(cx);
    state.y = static_cast<int16_t>(dx);
    return state;
}

bool mouse_present() {
    return mouse_call(function_reset).ax != 0;
}

void mouse_cursor(int16_t on) {
    mouse_call(on != 0 ? function_show : function_hide);
}

void poll_mouse() {
    machine::Registers answer = mouse_call(function_status);
    mouse_state = decode_mouse(answer.ax, answer.bx, answer.cx, answer.dx);
}

void wait_mouse_change() {
    // The comparison starts from the last polled state, so a change since that poll ends the wait
    // on the first pass.
    MouseState before = mouse_state;
    do {
        poll_mouse();
    } while (mouse_state.x == before.x && mouse_state.y == before.y &&
             mouse_state.left == before.left && mouse_state.right == before.right);
}

void wait_click() {
    do {
        poll_mouse();
    } while (mouse_state.right != 0);
    while (mouse_state.left == 0 && mouse_state.right == 0)
        poll_mouse();
}

uint8_t read_key() {
    return machine::current().dos_direct_console_input();
}

void reset_mouse_state() {
    mouse_state = MouseState{};
}

}  // namespace platform
