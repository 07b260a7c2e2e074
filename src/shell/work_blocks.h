// Taking and giving back the five work blocks of the program.
#pragma once

namespace shell {

// shade_block, select_block, scratch_mask in that order. At the first block
// that cannot be had, what was taken is released and the program ends with
// fatal_no_memory.
void allocate_main_blocks();
// Both undo blocks or neither: without them the undo message is printed and
// the undo button reacts to no mouse button for the whole run.
void allocate_undo_blocks();
// Releases shade_block, select_block and scratch_mask, in that order; a block
// never obtained (null) is skipped.
void free_buffers();
// Releases the undo blocks when undo is on.
void free_undo_blocks();

}  // namespace shell
