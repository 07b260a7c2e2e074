// The edge passes in their straightforward form: every line of one direction
// walked with three cursors, one gap at a time. They read target_mask,
// the selection box and the engine values, and only set bits in shade_mask_1
// and shade_mask_2. The run uses the word-parallel forms (word_passes.h),
// whose marks are identical; these stay as their reference.
#pragma once

namespace smooth {

void row_pass();
void column_pass();
void up_right_pass();
void up_left_pass();

}  // namespace smooth
