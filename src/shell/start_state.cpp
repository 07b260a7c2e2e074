#include "shell/start_state.h"

#include "draw/bevel.h"
#include "panel/display.h"
#include "panel/event_loop.h"
#include "panel/options.h"
#include "panel/program_panel.h"
#include "platform/mouse.h"
#include "settings/frame_path.h"
#include "settings/palette.h"
#include "settings/settings.h"
#include "smooth/smoothing.h"
#include "workspace/work_buffers.h"

namespace shell {

void reset_program_state() {
    draw::reset_bevel_settings();
    panel::reset_options();
    panel::reset_program_panel();
    panel::reset_display();
    panel::reset_event_loop();
    platform::reset_mouse_state();
    workspace::reset_work_buffers();
    reset_palette();
    reset_frame_path();
    reset_settings();
    smooth::reset_smoothing();
}

}  // namespace shell
