// The program's own Panel: 92 records, with fixed record numbers that the
// handlers rely on. Every record number the program uses is named here.
#pragma once

#include <cstdint>

#include "panel/button.h"

namespace panel {

constexpr int program_panel_records = 92;
extern Button program_panel[program_panel_records];

// Row 0.
constexpr int16_t logo_button = 1;
constexpr int16_t lasso_button = 2;         // opt_lasso
constexpr int16_t fixed_shades_button = 3;  // opt_fixed_shades
constexpr int16_t per_colour_button = 4;    // opt_per_colour
constexpr int16_t multi_target_button = 5;  // opt_multi_target
constexpr int16_t round_button = 6;         // opt_round
constexpr int16_t no_minimum_button = 7;    // opt_no_minimum
constexpr int16_t diagonal_button = 8;      // opt_diagonal
constexpr int16_t save_frame_button = 9;
constexpr int16_t load_frame_button = 10;
constexpr int16_t undo_button = 11;
constexpr int16_t rerun_button = 12;
constexpr int16_t whole_screen_button = 13;
constexpr int16_t quit_button = 14;

// Rows 1 to 4: a button in column 0, then a colour row of 16 cells.
constexpr int16_t colour_row_length = 16;
constexpr int16_t target_command_button = 15;
constexpr int16_t palette_row = 16;          // 16..31
constexpr int16_t skip_shade_1_button = 32;  // opt_skip_shade_1
constexpr int16_t shade_row_1 = 33;          // 33..48
constexpr int16_t skip_shade_2_button = 49;  // opt_skip_shade_2
constexpr int16_t shade_row_2 = 50;          // 50..65
constexpr int16_t reset_shades_button = 66;
constexpr int16_t colour_radio_row = 67;  // 67..82

// The right-hand columns.
constexpr int16_t reset_counters_button = 83;
constexpr int16_t counter_buttons = 84;  // 84..86, Counters[1..3]
constexpr int16_t counter_button_count = 3;
constexpr int16_t preset_buttons = 87;  // 87..90, slots 0..3

// A handler that does nothing: the action of records without one.
void no_action(int16_t index, int16_t buttons);

// The table as it starts, and current_panel pointing at it.
void reset_program_panel();

}  // namespace panel
