#include "settings/presets.h"
#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "settings/settings_file.h"

namespace settings {

// The right button alone stores the slot the record's group names; the left
// button, alone or with the right, brings it back and shows the whole panel
// again, so every toggle, radio member, number and shade cell shows the
// recalled values.
void on_preset_button(int16_t index, int16_t buttons) {
    const int8_t slot = panel::current_panel[index].group;
    if ((buttons & panel::button_left) == 0) {
        model::store_preset(model::program_settings, slot);
        return;
    }
    panel::with_panel_hidden([slot] {
        model::recall_preset(model::program_settings, slot);
        panel::sync_buttons(panel::program_panel, panel::sync_from_options);
    });
}

}  // namespace settings
