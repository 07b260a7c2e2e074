// Mouse driver (interrupt 33h functions 0..3) and the one console service.
#pragma once

#include <cstdint>

namespace platform {

struct MouseState {
    int16_t left = 0;   // 1 while the left button is down
    int16_t right = 0;  // 1 while the right button is down
    int16_t x = 0;
    int16_t y = 0;
};

// The last polled state.
extern MouseState mouse_state;

// Function 0 (reset): true when a driver answers. Leaves the cursor hidden.
bool mouse_present();
// Function 1 (show) when on is non-zero, function 2 (hide) otherwise.
void mouse_cursor(int16_t on);
// Function 3: fills mouse_state from AX, BX, CX, DX by the decoding rule that
// serves both answer conventions of the drivers.
void poll_mouse();
// Polls until x, y, left or right differs from its value at the call.
void wait_mouse_change();
// Polls until the right button is up, then until a button is down.
void wait_click();
// DOS 21h/06h with DL = FFh: the waiting key, 0 when none.
uint8_t read_key();

// The decoding rule of poll_mouse on raw register values.
MouseState decode_mouse(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx);

// Puts mouse_state back to its start state.
void reset_mouse_state();

}  // namespace platform
