// Presses outside the panel, and the commands that smooth an area.
#pragma once

#include <cstdint>

namespace selection {

void on_canvas_click(int16_t index, int16_t buttons);
void rerun_command(int16_t index, int16_t buttons);
void whole_screen_command(int16_t index, int16_t buttons);

}  // namespace selection
