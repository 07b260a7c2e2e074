// The program's five work blocks for tests of the layers that use them
// (workspace and above) without linking the program's top: taken from the
// machine's far memory in the program's order, the three main blocks
// required, the two undo blocks both or neither, and the roles formed.
// The start-up's messages and fatal ends are the shell's tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "workspace/work_buffers.h"

namespace test {

inline void take_work_blocks() {
    workspace::work.shade_block = platform::far_alloc(workspace::block_bytes);
    workspace::work.select_block = platform::far_alloc(workspace::block_bytes);
    workspace::work.scratch_mask = platform::far_alloc(workspace::mask_bytes);
    ASSERT_NE(workspace::work.scratch_mask, nullptr)
        << "the machine lacks memory for the main blocks";
    workspace::form_main_roles();
    workspace::work.undo_block_1 = platform::far_alloc(workspace::block_bytes);
    workspace::work.undo_block_2 = workspace::work.undo_block_1 != nullptr
                                       ? platform::far_alloc(workspace::block_bytes)
                                       : nullptr;
    if (workspace::work.undo_block_2 == nullptr) {
        platform::far_free(workspace::work.undo_block_1);
        workspace::work.undo_block_1 = nullptr;
    }
    workspace::form_undo_roles();
}

}  // namespace test
