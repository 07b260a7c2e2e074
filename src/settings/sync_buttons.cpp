#include "panel/options.h"
#include "settings/settings.h"

namespace settings {

namespace {

bool is_option(int8_t group) {
    return group >= 0 && group < panel::option_count;
}

void set_on_bit(panel::Button& record, bool on) {
    record.state =
        static_cast<uint8_t>((record.state & ~panel::state_on) | (on ? panel::state_on : 0));
}

}  // namespace

// Toggles take bit 0 of their option byte (group 0 keeps its own bit); in a
// run of radio records of one group, the member whose position equals the
// option byte is on and the others off. Records of other kinds do not end a
// run. Only the on bit changes and nothing is drawn.
void sync_buttons(panel::Panel panel, int16_t flag) {
    if (flag == sync_none) {
        return;
    }
    bool in_run = false;
    int8_t run_group = 0;
    int16_t position = 0;
    for (panel::Button* record = panel; record->width != 0; ++record) {
        if (!is_option(record->group)) {
            continue;
        }
        uint8_t value = panel::OptionBytes[record->group];
        if (record->kind == panel::kind_toggle_button && record->group != 0) {
            set_on_bit(*record, (value & 1) != 0);
        } else if (record->kind == panel::kind_radio_button) {
            if (!in_run || record->group != run_group) {
                in_run = true;
                run_group = record->group;
                position = 0;
            }
            set_on_bit(*record, value == position);
            ++position;
        }
    }
}

}  // namespace settings
