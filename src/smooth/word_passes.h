// The edge passes in word-parallel form: the places where a step can start or
// end are found 64 pixels at a time, and only there are the runs measured.
// Their marks are exactly those of the passes of edge_passes.h.
#pragma once

namespace smooth {

void word_row_pass();
void word_column_pass();
void word_up_right_pass();
void word_up_left_pass();

}  // namespace smooth
