// How many pixels a step of length h marks at each level, and where.
#pragma once

#include <cstdint>

#include "smooth/engine_values.h"

namespace smooth {

struct StepLengths {
    int16_t level_1 = 0;
    int16_t level_2 = 0;
};

// The row and column passes replace a length of 0 by level1_min and min_term.
StepLengths lengths_with_replacement(const EngineValues& values, int16_t h);
// The diagonal passes replace nothing.
StepLengths lengths_without_replacement(const EngineValues& values, int16_t h);

// The step length: the longer overhang, cut to the gap.
inline int16_t step_length(int16_t overhang_1, int16_t overhang_2, int16_t gap) {
    const int16_t longer = overhang_1 > overhang_2 ? overhang_1 : overhang_2;
    return longer < gap ? longer : gap;
}

}  // namespace smooth
