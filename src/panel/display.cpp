#include "panel/display.h"

namespace panel {

// Placeholder until the panel display lands.
int16_t show_panel(int16_t, int16_t, Panel) { return 0; }
void hide_panel() {}
void set_save_under(uint8_t, uint8_t*, uint8_t*, uint8_t*, uint8_t*) {}
void set_canvas_handler(ButtonHandler) {}
ButtonHandler canvas_handler() { return nullptr; }
void drag_panel(int16_t, int16_t) {}
void reset_display() {}

}  // namespace panel
