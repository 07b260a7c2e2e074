/*
 * Turns panel counters 1 to 3 into running totals, and two option bytes into terms of 0 or 1,
 * which the edge passes share during a run. As the totals never decrease, neither length exceeds
 * h. The length functions need set_engine_values to have run first.
 */
#include "smooth/engine_values.h"

#include <algorithm>

#include "panel/options.h"

namespace smooth {

int16_t weight_1 = 0;
int16_t weight_2 = 0;
int16_t weight_total = 1;
int16_t round_term = 0;
int16_t min_term = 0;
int16_t level1_min = 0;

namespace {

int16_t clamped_counter(int index) {
    return std::clamp<int16_t>(panel::Counters[index], 0, max_weight);
}

}  // namespace

void set_engine_values() {
    weight_1 = clamped_counter(1);
    weight_2 = static_cast<int16_t>(weight_1 + clamped_counter(2));
    weight_total = static_cast<int16_t>(weight_2 + clamped_counter(3));
    // With three zero counters the divisor becomes 1 and both lengths come out 0.
    if (weight_total == 0) weight_total = 1;
    round_term = panel::OptionBytes[panel::opt_round] != 0 ? 1 : 0;
    min_term = panel::OptionBytes[panel::opt_no_minimum] == 0 ? 1 : 0;
}

// Doubling before the division keeps the half that round_term rounds up: weight 3 of 7 and h = 4
// give 24 / 7 = 3, then (3 + 1) / 2 = 2, or 1 without rounding.
int16_t level_1_length(int16_t h) {
    const auto doubled = static_cast<int16_t>(2 * h * weight_1);
    const auto quotient = static_cast<int16_t>(doubled / weight_total);
    return static_cast<int16_t>((quotient + round_term) / 2);
}

int16_t level_2_length(int16_t h) {
    const auto product = static_cast<int16_t>(h * weight_2);
    return static_cast<int16_t>(product / weight_total);
}

void reset_engine_values() {
    weight_1 = 0;
    weight_2 = 0;
    weight_total = 1;
    round_term = 0;
    min_term = 0;
    level1_min = 0;
}

}  // namespace smooth
