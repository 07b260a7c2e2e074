#include "panel/sync_buttons.h"

#include "model/settings.h"
#include "panel/program_panel.h"

namespace panel {

namespace {

bool is_option(int8_t group) {
    return group >= 0 && group < model::option_count;
}

void set_on_bit(Button& record, bool on) {
    record.state = static_cast<uint8_t>((record.state & ~state_on) | (on ? state_on : 0));
}

// The shade-row entry a record of the program's Panel shows, null for a
// record outside the shade rows.
uint8_t* shade_colour_of(int16_t record) {
    model::Settings& settings = model::program_settings;
    if (record >= shade_row_1 && record < shade_row_1 + colour_row_length) {
        return &settings.shade_1[record - shade_row_1];
    }
    if (record >= shade_row_2 && record < shade_row_2 + colour_row_length) {
        return &settings.shade_2[record - shade_row_2];
    }
    return nullptr;
}

void sync_shade_cells() {
    for (int16_t i = 0; i < colour_row_length; ++i) {
        program_panel[shade_row_1 + i].faceColour = model::program_settings.shade_1[i];
        program_panel[shade_row_2 + i].faceColour = model::program_settings.shade_2[i];
    }
}

}  // namespace

// Toggles take bit 0 of their option byte (group 0 keeps its own bit); in a
// run of radio records of one group, the member whose position equals the
// option byte is on and the others off. Records of other kinds do not end a
// run. Only the on bit changes.
void sync_buttons(Panel panel, int16_t flag) {
    if (flag == sync_none) {
        return;
    }
    bool in_run = false;
    int8_t run_group = 0;
    int16_t position = 0;
    for (Button* record = panel; record->width != 0; ++record) {
        if (!is_option(record->group)) {
            continue;
        }
        uint8_t value = model::program_settings.options[record->group];
        if (record->kind == kind_toggle_button && record->group != 0) {
            set_on_bit(*record, (value & 1) != 0);
        } else if (record->kind == kind_radio_button) {
            if (!in_run || record->group != run_group) {
                in_run = true;
                run_group = record->group;
                position = 0;
            }
            set_on_bit(*record, value == position);
            ++position;
        }
    }
    if (panel == program_panel) sync_shade_cells();
}

void paint_cell(int16_t record, uint8_t colour) {
    if (uint8_t* setting = shade_colour_of(record)) *setting = colour;
    program_panel[record].faceColour = colour;
}

}  // namespace panel
