// The form of many pictures: every input smoothed with the same options into
// the output directory, by as many workers as --jobs says.
#pragma once

#include "tools/batch/batch_options.h"

namespace batch {

// Returns the exit status: exit_done when every output was written,
// exit_file when any picture failed (each reported in one line). Throws
// Failure(exit_usage) before any file is touched, and Failure(exit_file) for
// what keeps every picture from being done (the output directory, the
// palette or settings file). Ends the process by the signal that interrupts
// it.
int run_many(const BatchOptions& options);

}  // namespace batch
