#include "fuzz/work_machine.h"

#include "machine/machine.h"
#include "platform/dos.h"
#include "platform/mouse.h"
#include "selection/start_state.h"
#include "workspace/work_buffers.h"

namespace fuzz {

void boot_with_work_blocks() {
    machine::power_off();
    machine::Config config;
    config.clock = machine::ClockKind::virtual_clock;
    config.mouse = machine::MouseMode::bits;
    config.echo_console = false;
    machine::boot(config);
    selection::reset_selection_state();
    workspace::work.shade_block = platform::far_alloc(workspace::block_bytes);
    workspace::work.select_block = platform::far_alloc(workspace::block_bytes);
    workspace::work.scratch_mask = platform::far_alloc(workspace::mask_bytes);
    workspace::work.undo_block_1 = platform::far_alloc(workspace::block_bytes);
    workspace::work.undo_block_2 = platform::far_alloc(workspace::block_bytes);
    workspace::form_main_roles();
    workspace::form_undo_roles();
    platform::mouse_present();
}

}  // namespace fuzz
