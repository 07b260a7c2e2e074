#include "selection/panel_options.h"

#include "panel/current_panel.h"
#include "panel/options.h"
#include "panel/program_panel.h"

namespace selection {

namespace {

bool option_set(int index) {
    return panel::OptionBytes[index] != 0;
}

}  // namespace

smooth::Options options_from_panel() {
    smooth::Options o;
    for (int c = 0; c < 16; ++c) {
        if (option_set(panel::target_colours + c)) o.targets |= static_cast<uint16_t>(1 << c);
    }
    o.per_colour = option_set(panel::opt_per_colour);
    o.round = option_set(panel::opt_round);
    o.no_minimum = option_set(panel::opt_no_minimum);
    o.diagonal = option_set(panel::opt_diagonal);
    o.skip_shade_1 = option_set(panel::opt_skip_shade_1);
    o.skip_shade_2 = option_set(panel::opt_skip_shade_2);
    for (int i = 0; i < 3; ++i)
        o.weights[i] = panel::Counters[i + 1];
    for (int c = 0; c < 16; ++c) {
        o.shade_row_1[c] = panel::current_panel[panel::shade_row_1 + c].faceColour;
        o.shade_row_2[c] = panel::current_panel[panel::shade_row_2 + c].faceColour;
    }
    return o;
}

}  // namespace selection
