// The row and column edge passes in their straightforward form: every row (or
// column) walked with three cursors, one gap at a time. Each reads the region,
// the box and the engine values of its input and only sets bits in its two
// shade masks. The engine uses the word-parallel forms (smooth/word_passes.h),
// whose marks are identical; these stay as their reference, for the tests and
// the benchmark.
#pragma once

#include "smooth/pass_input.h"

namespace smooth {

void row_pass(const PassInput& in);
void column_pass(const PassInput& in);

}  // namespace smooth
