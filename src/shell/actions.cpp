#include "shell/actions.h"

#include "colours/panel_commands.h"
#include "panel/program_panel.h"
#include "selection/canvas.h"
#include "settings/settings.h"
#include "workspace/work_buffers.h"

namespace shell {

namespace {

constexpr int16_t keep_first_target_button = 5;
constexpr int16_t save_frame_button = 9;
constexpr int16_t load_frame_button = 10;
constexpr int16_t whole_screen_button = 13;
constexpr int16_t target_command_button = 15;
constexpr int16_t reset_shades_button = 66;
constexpr int16_t reset_counters_button = 83;
constexpr int16_t row_length = 16;

void bind(int16_t first, int16_t count, panel::ButtonHandler action) {
    for (int16_t i = 0; i < count; ++i) {
        panel::program_panel[first + i].action = action;
    }
}

}  // namespace

void install_program_actions() {
    bind(keep_first_target_button, 1, colours::keep_first_target);
    bind(save_frame_button, 1, workspace::save_frame);
    bind(load_frame_button, 1, workspace::load_frame);
    bind(panel::undo_button, 1, workspace::undo_command);
    bind(panel::rerun_button, 1, workspace::rerun_command);
    bind(whole_screen_button, 1, workspace::whole_screen_command);
    bind(target_command_button, 1, colours::clear_or_invert_targets);
    bind(panel::palette_row, row_length, colours::palette_cell_press);
    bind(panel::shade_row_1, row_length, colours::shade_cell_press);
    bind(panel::shade_row_2, row_length, colours::shade_cell_press);
    bind(reset_shades_button, 1, colours::reset_shade_rows);
    bind(reset_counters_button, 1, colours::reset_counters);
    bind(panel::counter_buttons, 3, colours::wrap_counter);
    bind(panel::preset_buttons, shell::preset_count, shell::on_preset_button);
}

}  // namespace shell
