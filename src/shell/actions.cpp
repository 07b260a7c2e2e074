#include "shell/actions.h"

#include "colours/panel_commands.h"
#include "model/settings.h"
#include "panel/program_panel.h"
#include "selection/canvas.h"
#include "settings/presets.h"
#include "settings/settings_file.h"
#include "workspace/frame_file.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace shell {

namespace {

// Covers records `first` to `first + count - 1`: a count of 4 fills first + 0 to first + 3.
void bind(int16_t first, int16_t count, panel::ButtonHandler action) {
    for (int16_t i = 0; i < count; ++i) {
        panel::program_panel[first + i].action = action;
    }
}

}  // namespace

void install_program_actions() {
    bind(panel::multi_target_button, 1, colours::keep_first_target);
    bind(panel::save_frame_button, 1, workspace::save_frame);
    bind(panel::load_frame_button, 1, workspace::load_frame);
    bind(panel::undo_button, 1, workspace::undo_command);
    bind(panel::rerun_button, 1, selection::rerun_command);
    bind(panel::whole_screen_button, 1, selection::whole_screen_command);
    bind(panel::target_command_button, 1, colours::clear_or_invert_targets);
    bind(panel::palette_row, panel::colour_row_length, colours::palette_cell_press);
    bind(panel::shade_row_1, panel::colour_row_length, colours::shade_cell_press);
    bind(panel::shade_row_2, panel::colour_row_length, colours::shade_cell_press);
    bind(panel::reset_shades_button, 1, colours::reset_shade_rows);
    bind(panel::reset_counters_button, 1, colours::reset_counters);
    bind(panel::counter_buttons, panel::counter_button_count, colours::wrap_counter);
    bind(panel::preset_buttons, model::preset_count, settings::on_preset_button);
}

}  // namespace shell
