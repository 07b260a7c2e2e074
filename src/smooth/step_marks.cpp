#include "smooth/step_marks.h"

namespace smooth {

StepLengths lengths_with_replacement(const EngineValues& values, int16_t h) {
    StepLengths lengths = lengths_without_replacement(values, h);
    if (lengths.level_1 == 0) lengths.level_1 = values.level1_min;
    if (lengths.level_2 == 0) lengths.level_2 = values.min_term;
    return lengths;
}

StepLengths lengths_without_replacement(const EngineValues& values, int16_t h) {
    return {level_1_length(values, h), level_2_length(values, h)};
}

}  // namespace smooth
