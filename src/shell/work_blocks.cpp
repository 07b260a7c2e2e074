#include "shell/work_blocks.h"

#include "panel/button.h"
#include "panel/program_panel.h"
#include "platform/dos.h"
#include "settings/fatal.h"
#include "settings/messages.h"
#include "workspace/work_buffers.h"

namespace shell {

namespace {

// Taken by reference so that the workspace's own pointer becomes null.
void release(uint8_t*& block) {
    platform::far_free(block);
    block = nullptr;
}

}  // namespace

void allocate_main_blocks() {
    uint8_t** blocks[] = {&workspace::work.shade_block, &workspace::work.select_block,
                          &workspace::work.scratch_mask};
    const uint32_t sizes[] = {workspace::block_bytes, workspace::block_bytes,
                              workspace::mask_bytes};
    for (int i = 0; i < 3; ++i) {
        *blocks[i] = platform::far_alloc(sizes[i]);
        if (*blocks[i] == nullptr) {
            free_buffers();
            settings::fatal_error(settings::fatal_no_memory);
        }
    }
    workspace::form_main_roles();
}

void allocate_undo_blocks() {
    workspace::work.undo_block_1 = platform::far_alloc(workspace::block_bytes);
    if (workspace::work.undo_block_1 != nullptr) {
        workspace::work.undo_block_2 = platform::far_alloc(workspace::block_bytes);
    }
    if (workspace::work.undo_block_2 == nullptr) {
        release(workspace::work.undo_block_1);
        release(workspace::work.undo_block_2);
        platform::write_error(settings::no_undo_memory_message.text,
                              settings::no_undo_memory_message.english);
        panel::Button& undo = panel::program_panel[panel::undo_button];
        undo.state |= panel::state_on;
        undo.style |= panel::style_no_left;
        return;
    }
    workspace::form_undo_roles();
}

void free_buffers() {
    release(workspace::work.shade_block);
    release(workspace::work.select_block);
    release(workspace::work.scratch_mask);
}

void free_undo_blocks() {
    if (workspace::work.undo_block_1 != nullptr) {
        release(workspace::work.undo_block_1);
        release(workspace::work.undo_block_2);
    }
}

}  // namespace shell
