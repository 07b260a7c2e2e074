#include "smooth/engine_values.h"

#include <algorithm>

namespace smooth {

namespace {

int16_t clamped_weight(const Options& options, int index) {
    return std::clamp<int16_t>(options.weights[index], 0, max_weight);
}

}  // namespace

EngineValues engine_values(const Options& options) {
    EngineValues v;
    v.weight_1 = clamped_weight(options, 0);
    v.weight_2 = static_cast<int16_t>(v.weight_1 + clamped_weight(options, 1));
    v.weight_total = static_cast<int16_t>(v.weight_2 + clamped_weight(options, 2));
    if (v.weight_total == 0) v.weight_total = 1;
    v.round_term = options.round ? 1 : 0;
    v.min_term = options.no_minimum ? 0 : 1;
    return v;
}

int16_t level_1_length(const EngineValues& values, int16_t h) {
    const auto doubled = static_cast<int16_t>(2 * h * values.weight_1);
    const auto quotient = static_cast<int16_t>(doubled / values.weight_total);
    return static_cast<int16_t>((quotient + values.round_term) / 2);
}

int16_t level_2_length(const EngineValues& values, int16_t h) {
    const auto product = static_cast<int16_t>(h * values.weight_2);
    return static_cast<int16_t>(product / values.weight_total);
}

}  // namespace smooth
