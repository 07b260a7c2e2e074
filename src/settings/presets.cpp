#include <algorithm>
#include <iterator>

#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/options.h"
#include "panel/program_panel.h"
#include "settings/settings.h"

namespace settings {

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
    std::copy(std::begin(first_run_counters), std::end(first_run_counters), panel::Counters);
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

// The right button alone stores the slot the record's group names; the left
// button, alone or with the right, brings it back and shows the whole panel
// again, so every toggle, radio member, number and shade cell shows the
// recalled values.
void on_preset_button(int16_t index, int16_t buttons) {
    const int8_t slot = panel::current_panel[index].group;
    if ((buttons & panel::button_left) == 0) {
        store_preset(slot);
        return;
    }
    panel::with_panel_hidden([slot] {
        recall_preset(slot);
        sync_buttons(panel::program_panel, sync_from_options);
    });
}

}  // namespace settings
