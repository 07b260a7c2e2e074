// The option values and weights the panel shows and the settings file keeps.
#pragma once

#include <cstdint>

namespace panel {

constexpr int option_count = 27;
constexpr int counter_count = 4;

// OptionBytes indices (a Button's group).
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

extern uint8_t OptionBytes[option_count];
extern int16_t Counters[counter_count];

// All options and counters back to 0.
void reset_options();

}  // namespace panel
