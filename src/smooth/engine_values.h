// The values the edge passes compute with, formed from the weights and the
// options at the start of every run.
#pragma once

#include <cstdint>

#include "smooth/options.h"

namespace smooth {

// Signed 16-bit, as the passes read them.
struct EngineValues {
    int16_t weight_1 = 0;
    int16_t weight_2 = 0;
    int16_t weight_total = 1;  // never 0
    int16_t round_term = 0;    // 0 or 1
    int16_t min_term = 0;      // 0 or 1
    int16_t level1_min = 0;    // set by each form of the run
};

// weight_1, weight_2, weight_total, round_term and min_term from the weights,
// round and no_minimum. level1_min is left at 0 for the form of the run.
EngineValues engine_values(const Options& options);

// The two lengths of a step of length h >= 1, before any replacement of 0.
int16_t level_1_length(const EngineValues& values, int16_t h);
int16_t level_2_length(const EngineValues& values, int16_t h);

}  // namespace smooth
