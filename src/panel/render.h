// Drawing one record of current_panel: face, image, digits and frame.
#pragma once

#include <cstdint>

namespace panel {

// The caller has hidden the mouse cursor.
void draw_button(int16_t index);
// draw_button with the cursor hidden around it.
void redraw_button(int16_t index);
// Draws the record as if its on bit were `on`; the stored state is unchanged.
void flash_button(int16_t index, int16_t on);
// Redraws only the record's bevel, raised (0) or sunken (1).
void draw_button_frame(int16_t index, int16_t on);

}  // namespace panel
