#include "shell/program.h"

#include "model/settings.h"
#include "panel/display.h"
#include "panel/event_loop.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "platform/dos.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/video.h"
#include "selection/canvas.h"
#include "settings/fatal.h"
#include "settings/frame_path.h"
#include "settings/palette.h"
#include "settings/settings_file.h"
#include "shell/actions.h"
#include "shell/work_blocks.h"
#include "workspace/host_load.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace shell {

namespace {

constexpr uint16_t save_under_plane_bytes = platform::plane_bytes / platform::plane_count;

// The save-under store: the first plane's worth of shade_block, as four
// buffers B, R, G, I.
void hand_save_under_to_panel() {
    uint8_t* base = workspace::work.shade_block;
    panel::set_save_under(panel::save_under_given, base, base + save_under_plane_bytes,
                          base + 2 * save_under_plane_bytes, base + 3 * save_under_plane_bytes);
}

// Pressed-looking and deaf to both buttons until a selection exists.
void disable_rerun_button() {
    panel::Button& rerun = panel::program_panel[panel::rerun_button];
    rerun.state |= panel::state_on;
    rerun.style |= panel::style_no_left;
}

}  // namespace

void start_program(int16_t argc, char** argv) {
    install_program_actions();
    if (!platform::mouse_present()) {
        settings::fatal_error(settings::fatal_no_mouse_driver);
    }
    if (argc > 1) {
        settings::fatal_error(settings::fatal_arguments);
    }
    settings::find_resident_palette();
    platform::init_graphics();
    allocate_main_blocks();
    allocate_undo_blocks();
    hand_save_under_to_panel();
    settings::load_settings(argc > 0 ? argv[0] : "");
    settings::build_frame_path();
    panel::set_canvas_handler(selection::on_canvas_click);
    panel::set_host_request_handler(workspace::serve_host_request);
    disable_rerun_button();
    panel::sync_buttons(panel::program_panel, panel::sync_from_options);
    workspace::save_undo();
}

void run_program() {
    panel::run_panel(model::program_settings.panel_x, model::program_settings.panel_y,
                     panel::program_panel);
}

void end_program() {
    settings::save_settings();
    free_buffers();
    free_undo_blocks();
}

void main(int16_t argc, char** argv) {
    start_program(argc, argv);
    run_program();
    end_program();
    platform::exit_program(0);
}

}  // namespace shell
