#include "panel/render.h"

namespace panel {

// Placeholder until button rendering lands.
void draw_button(int16_t) {}
void redraw_button(int16_t) {}
void flash_button(int16_t, int16_t) {}
void draw_button_frame(int16_t, int16_t) {}

}  // namespace panel
