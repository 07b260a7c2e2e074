// Setting the selection directly: its bounds, the whole screen and a
// rectangle, each leaving sel_mask and the bounds as the canvas commands do.
#pragma once

#include <cstdint>

namespace workspace {

// sel_left, sel_top := left, top; sel_right, sel_bottom := left + width, top + height.
void set_selection_bounds(int16_t left, int16_t top, int16_t width, int16_t height);
// Every byte of sel_mask FFh; bounds 0, 0, the screen's width and height.
void select_whole_screen();
// sel_mask cleared, then columns left .. left + width - 1 of rows top ..
// top + height - 1 set; bounds left, top, left + width, top + height. The
// rectangle must lie on the screen with width and height of at least 1.
void select_rectangle(int16_t left, int16_t top, int16_t width, int16_t height);

}  // namespace workspace
