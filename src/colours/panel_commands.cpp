#include "colours/panel_commands.h"

namespace colours {

// The panel side of the colour rows and number buttons is not built yet:
// these actions do nothing.
void palette_cell_press(int16_t, int16_t) {}
void keep_first_target(int16_t, int16_t) {}
void clear_or_invert_targets(int16_t, int16_t) {}
void shade_cell_press(int16_t, int16_t) {}
void reset_shade_rows(int16_t, int16_t) {}
void wrap_counter(int16_t, int16_t) {}
void reset_counters(int16_t, int16_t) {}

}  // namespace colours
