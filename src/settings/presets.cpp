#include <algorithm>
#include <iterator>

#include "panel/options.h"
#include "panel/program_panel.h"
#include "settings/settings.h"

namespace shell {

Presets presets = {};

namespace {

bool is_slot(int16_t n) {
    return n >= 0 && n < preset_count;
}

panel::Button& shade_1_cell(int i) {
    return panel::program_panel[panel::shade_row_1 + i];
}
panel::Button& shade_2_cell(int i) {
    return panel::program_panel[panel::shade_row_2 + i];
}

}  // namespace

// Rectangle selection, rounding, no minimum and the diagonal passes on, the
// weights 3, 2, 4. The panel position and the shade rows keep what they hold.
void install_default_settings() {
    std::fill(std::begin(panel::OptionBytes), std::end(panel::OptionBytes), 0);
    panel::OptionBytes[panel::opt_round] = 1;
    panel::OptionBytes[panel::opt_no_minimum] = 1;
    panel::OptionBytes[panel::opt_diagonal] = 1;
    panel::Counters[0] = 0;
    panel::Counters[1] = 3;
    panel::Counters[2] = 2;
    panel::Counters[3] = 4;
    for (int16_t n = 0; n < preset_count; ++n) {
        store_preset(n);
    }
}

void store_preset(int16_t n) {
    if (!is_slot(n)) {
        return;
    }
    std::copy(std::begin(panel::OptionBytes), std::end(panel::OptionBytes), presets.options[n]);
    std::copy(std::begin(panel::Counters), std::end(panel::Counters), presets.counters[n]);
    for (int i = 0; i < panel::colour_row_length; ++i) {
        presets.shade_1[n][i] = shade_1_cell(i).faceColour;
        presets.shade_2[n][i] = shade_2_cell(i).faceColour;
    }
}

void recall_preset(int16_t n) {
    if (!is_slot(n)) {
        return;
    }
    std::copy(std::begin(presets.options[n]), std::end(presets.options[n]), panel::OptionBytes);
    std::copy(std::begin(presets.counters[n]), std::end(presets.counters[n]), panel::Counters);
    for (int i = 0; i < panel::colour_row_length; ++i) {
        shade_1_cell(i).faceColour = presets.shade_1[n][i];
        shade_2_cell(i).faceColour = presets.shade_2[n][i];
    }
}

// The preset buttons' action comes with the panel commands.
void on_preset_button(int16_t, int16_t) {}

}  // namespace shell
