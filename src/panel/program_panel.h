// The program's own Panel: 92 records, with fixed record numbers that the
// handlers rely on.
#pragma once

#include <cstdint>

#include "panel/button.h"

namespace panel {

constexpr int program_panel_records = 92;
extern Button program_panel[program_panel_records];

constexpr int16_t undo_button = 11;
constexpr int16_t rerun_button = 12;
constexpr int16_t palette_row = 16;       // 16..31
constexpr int16_t shade_row_1 = 33;       // 33..48
constexpr int16_t shade_row_2 = 50;       // 50..65
constexpr int16_t colour_radio_row = 67;  // 67..82
constexpr int16_t counter_buttons = 84;   // 84..86
constexpr int16_t preset_buttons = 87;    // 87..90

// A handler that does nothing: the action of records without one.
void no_action(int16_t index, int16_t buttons);

// The table as it starts, and current_panel pointing at it.
void reset_program_panel();

}  // namespace panel
