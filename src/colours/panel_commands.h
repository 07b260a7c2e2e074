// The actions of the colour rows and the number buttons of the program's
// Panel, each a ButtonHandler run after its record's kind handler. They reach
// the rows through current_panel by the fixed record numbers of the program's
// Panel.
#pragma once

#include <cstdint>

namespace colours {

// The palette row (records 16..31): target selection and shade derivation.
void palette_cell_press(int16_t index, int16_t buttons);
// The several-targets toggle (record 5).
void keep_first_target(int16_t index, int16_t buttons);
// T (record 15), left of the palette row.
void clear_or_invert_targets(int16_t index, int16_t buttons);
// The shade cells (records 33..48 and 50..65): paint or pick a colour.
void shade_cell_press(int16_t index, int16_t buttons);
// C (record 66), left of the colour radio row.
void reset_shade_rows(int16_t index, int16_t buttons);
// The number buttons (records 84..86).
void wrap_counter(int16_t index, int16_t buttons);
// The counter-reset button (record 83), above the number buttons.
void reset_counters(int16_t index, int16_t buttons);

}  // namespace colours
