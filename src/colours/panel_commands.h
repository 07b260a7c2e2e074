// The handlers of the panel's colour rows and number buttons.
#pragma once

#include <cstdint>

namespace colours {

void palette_cell_press(int16_t index, int16_t buttons);
void keep_first_target(int16_t index, int16_t buttons);
void clear_or_invert_targets(int16_t index, int16_t buttons);
void shade_cell_press(int16_t index, int16_t buttons);
void reset_shade_rows(int16_t index, int16_t buttons);
void wrap_counter(int16_t index, int16_t buttons);
void reset_counters(int16_t index, int16_t buttons);

}  // namespace colours
