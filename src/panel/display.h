// Showing and hiding the floating panel over the picture, and dragging it.
#pragma once

#include <cstdint>

#include "panel/button.h"

namespace panel {

// 0 when shown, 1 when mode 1 could not allocate its buffers.
int16_t show_panel(int16_t x, int16_t y, Panel panel);
// show_panel of current_panel where its frame was: how a command that hid the
// panel to change the picture puts it back.
int16_t show_current_panel();
void hide_panel();
// Mode 0: nothing saved; 1: buffers allocated per show; 2: the given buffers.
void set_save_under(uint8_t mode, uint8_t* buffer_b, uint8_t* buffer_r, uint8_t* buffer_g,
                    uint8_t* buffer_i);
void set_canvas_handler(ButtonHandler handler);
ButtonHandler canvas_handler();
// Action of the frame and the logo: moves the panel with the mouse.
void drag_panel(int16_t index, int16_t buttons);

// Back to the start state (mode 1, no buffers, no canvas handler).
void reset_display();

}  // namespace panel
