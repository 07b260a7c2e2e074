// The edge passes in word-parallel form. A step can only start or end where a
// few neighbouring pixels have a fixed pattern; those places are found 64
// pixels at a time, and only there are the gap and the overhangs measured.
// Their marks are exactly those of the passes of edge_passes.h.
#pragma once

namespace smooth {

void word_row_pass();
void word_column_pass();
void word_up_right_pass();
void word_up_left_pass();

// The row and column passes, then the two diagonal passes when asked, with
// target_mask read once for all of them.
void word_edge_passes(bool diagonals);

// Forgets the table of lengths kept between runs.
void reset_word_passes();

}  // namespace smooth
