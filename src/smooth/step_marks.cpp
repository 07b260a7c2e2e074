/*
 * Turns a step length into pixel counts for both levels. A replacement can itself be 0, so callers
 * still test for it.
 */
#include "smooth/step_marks.h"

#include "smooth/engine_values.h"

namespace smooth {

StepLengths lengths_with_replacement(int16_t h) {
    StepLengths lengths = lengths_without_replacement(h);
    if (lengths.level_1 == 0) lengths.level_1 = level1_min;
    if (lengths.level_2 == 0) lengths.level_2 = min_term;
    return lengths;
}

StepLengths lengths_without_replacement(int16_t h) {
    return {level_1_length(h), level_2_length(h)};
}

}  // namespace smooth
