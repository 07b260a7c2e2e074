#include "selection/settings_options.h"

namespace selection {

smooth::Options engine_options(const model::Settings& settings) {
    auto option_set = [&](int index) { return settings.options[index] != 0; };
    smooth::Options o;
    for (int c = 0; c < 16; ++c) {
        if (option_set(model::target_colours + c)) o.targets |= static_cast<uint16_t>(1 << c);
    }
    o.per_colour = option_set(model::opt_per_colour);
    o.round = option_set(model::opt_round);
    o.no_minimum = option_set(model::opt_no_minimum);
    o.diagonal = option_set(model::opt_diagonal);
    o.skip_shade_1 = option_set(model::opt_skip_shade_1);
    o.skip_shade_2 = option_set(model::opt_skip_shade_2);
    for (int i = 0; i < 3; ++i)
        o.weights[i] = settings.counters[i + 1];
    for (int c = 0; c < 16; ++c) {
        o.shade_row_1[c] = settings.shade_1[c];
        o.shade_row_2[c] = settings.shade_2[c];
    }
    return o;
}

}  // namespace selection
