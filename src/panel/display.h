// Showing and hiding the floating panel over the picture, and dragging it.
#pragma once

#include <cstdint>

#include "panel/button.h"

namespace panel {

// The save-under modes: what show_panel keeps of the screen under the panel.
constexpr uint8_t save_under_off = 0;        // nothing saved or restored
constexpr uint8_t save_under_allocated = 1;  // four buffers allocated per show
constexpr uint8_t save_under_given = 2;      // the buffers given to set_save_under

// 0 when shown, 1 when save_under_allocated could not allocate its buffers.
int16_t show_panel(int16_t x, int16_t y, Panel panel);
// show_panel of current_panel where its frame was: how a command that hid the
// panel to change the picture puts it back.
int16_t show_current_panel();
void hide_panel();

// A command's work on the picture: hide_for_work hides the panel and the mouse
// cursor, show_after_work shows the cursor and the panel again where its
// frame was. with_panel_hidden brackets `work` with the two.
void hide_for_work();
void show_after_work();
template <typename Work>
void with_panel_hidden(Work&& work) {
    hide_for_work();
    work();
    show_after_work();
}

// The buffers are kept only for a mode of save_under_given or above.
void set_save_under(uint8_t mode, uint8_t* buffer_b, uint8_t* buffer_r, uint8_t* buffer_g,
                    uint8_t* buffer_i);
void set_canvas_handler(ButtonHandler handler);
ButtonHandler canvas_handler();

// Back to the start state (save_under_allocated, no buffers, no canvas handler).
void reset_display();

}  // namespace panel
