// The settings as one value: what the user sets on the panel and what the
// settings file keeps. The panel draws from it and its handlers write it; the
// engine's options are made from it.
#pragma once

#include <cstdint>

namespace model {

constexpr int option_count = 27;
constexpr int counter_count = 4;
constexpr int shade_row_length = 16;
constexpr int preset_count = 4;

// Indices of Settings::options, as a Button's group names them.
constexpr int opt_lasso = 1;
constexpr int opt_per_colour = 2;
constexpr int opt_fixed_shades = 3;
constexpr int opt_multi_target = 4;
constexpr int opt_skip_shade_1 = 5;
constexpr int opt_skip_shade_2 = 6;
constexpr int current_colour = 7;
constexpr int opt_round = 8;
constexpr int opt_no_minimum = 9;
constexpr int target_colours = 10;  // 10..25, one per ColourIndex
constexpr int opt_diagonal = 26;

// The weights of a first run (entry 0 is not shown); the counter-reset button
// brings them back with the right button.
constexpr int16_t first_run_counters[counter_count] = {0, 3, 2, 4};

// Four slots, each a copy of everything but the panel position.
struct Presets {
    uint8_t options[preset_count][option_count] = {};
    int16_t counters[preset_count][counter_count] = {};
    uint8_t shade_1[preset_count][shade_row_length] = {};
    uint8_t shade_2[preset_count][shade_row_length] = {};
};

// Before any file is read: the panel at 0, 0, options, weights and presets
// 0, and cell i of either shade row holding colour i.
struct Settings {
    int16_t panel_x = 0;
    int16_t panel_y = 0;
    uint8_t options[option_count] = {};
    int16_t counters[counter_count] = {};  // entries 1..3: the three weights
    uint8_t shade_1[shade_row_length] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    uint8_t shade_2[shade_row_length] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    Presets presets;

    uint8_t chosen_colour() const { return options[current_colour]; }
};

// The program's settings: the panel shows them, the settings file holds them.
extern Settings program_settings;

// Slot n (0..3) from the settings as they are, and the other way round; a
// number outside 0..3 does nothing.
void store_preset(Settings& settings, int16_t n);
void recall_preset(Settings& settings, int16_t n);
// The options and weights of a first run: rectangle selection, rounding, no
// minimum and the diagonal passes on, the weights 3, 2, 4; the position and
// the shade rows keep what they hold; all four slots filled from them.
void install_first_run(Settings& settings);

// program_settings back to the start values.
void reset_program_settings();

}  // namespace model
