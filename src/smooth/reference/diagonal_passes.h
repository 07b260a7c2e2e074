// The two diagonal edge passes in their straightforward form: every up-right
// (or up-left) line walked with three cursors, one gap at a time. Each reads
// the region, the box and the engine values of its input and only sets bits in
// its two shade masks. The engine uses the word-parallel forms
// (smooth/word_passes.h), whose marks are identical; these stay as their
// reference, for the tests and the benchmark.
#pragma once

#include "smooth/pass_input.h"

namespace smooth {

void up_right_pass(const PassInput& in);
void up_left_pass(const PassInput& in);

}  // namespace smooth
