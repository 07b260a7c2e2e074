#include "model/engine_options.h"

namespace model {

smooth::Options engine_options(const Settings& settings) {
    auto option_set = [&](int index) { return settings.options[index] != 0; };
    smooth::Options o;
    for (int c = 0; c < 16; ++c) {
        if (option_set(target_colours + c)) o.targets |= static_cast<uint16_t>(1 << c);
    }
    o.per_colour = option_set(opt_per_colour);
    o.round = option_set(opt_round);
    o.no_minimum = option_set(opt_no_minimum);
    o.diagonal = option_set(opt_diagonal);
    o.skip_shade_1 = option_set(opt_skip_shade_1);
    o.skip_shade_2 = option_set(opt_skip_shade_2);
    for (int i = 0; i < 3; ++i)
        o.weights[i] = settings.counters[i + 1];
    for (int c = 0; c < 16; ++c) {
        o.shade_row_1[c] = settings.shade_1[c];
        o.shade_row_2[c] = settings.shade_2[c];
    }
    return o;
}

}  // namespace model
