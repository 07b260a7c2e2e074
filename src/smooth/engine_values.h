// The values the edge passes compute with, formed from the weights and the
// options at the start of every run and kept until the next one.
#pragma once

#include <cstdint>

namespace smooth {

// Signed 16-bit module state, as the passes read it.
extern int16_t weight_1;
extern int16_t weight_2;
extern int16_t weight_total;  // never 0
extern int16_t round_term;    // 0 or 1
extern int16_t min_term;      // 0 or 1
extern int16_t level1_min;    // set by each form of the run

// The highest weight a number button shows; a settings file written elsewhere
// may hold any value, and the weights are clamped to 0..max_weight here so no
// length can leave its gap.
constexpr int16_t max_weight = 10;

// weight_1, weight_2, weight_total, round_term and min_term from Counters[1..3],
// opt_round and opt_no_minimum. level1_min is left to the form of the run.
void set_engine_values();

// The two lengths of a step of length h >= 1, before any replacement of 0.
int16_t level_1_length(int16_t h);
int16_t level_2_length(int16_t h);

void reset_engine_values();

}  // namespace smooth
