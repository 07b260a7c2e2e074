#include "fuzz/work_machine.h"

#include "machine/machine.h"
#include "panel/display.h"
#include "panel/event_loop.h"
#include "panel/options.h"
#include "panel/program_panel.h"
#include "platform/dos.h"
#include "platform/mouse.h"
#include "smooth/smoothing.h"
#include "workspace/work_buffers.h"

namespace fuzz {

void boot_with_work_blocks() {
    machine::power_off();
    machine::Config config;
    config.clock = machine::ClockKind::virtual_clock;
    config.mouse = machine::MouseMode::bits;
    config.echo_console = false;
    machine::boot(config);
    panel::reset_options();
    panel::reset_program_panel();
    panel::reset_display();
    panel::reset_event_loop();
    platform::reset_mouse_state();
    workspace::reset_work_buffers();
    smooth::reset_smoothing();
    workspace::shade_block = platform::far_alloc(workspace::block_bytes);
    workspace::select_block = platform::far_alloc(workspace::block_bytes);
    workspace::scratch_mask = platform::far_alloc(workspace::mask_bytes);
    workspace::undo_block_1 = platform::far_alloc(workspace::block_bytes);
    workspace::undo_block_2 = platform::far_alloc(workspace::block_bytes);
    workspace::form_main_roles();
    workspace::form_undo_roles();
    platform::mouse_present();
}

}  // namespace fuzz
