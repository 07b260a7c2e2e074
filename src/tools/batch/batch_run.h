// One batch run: the picture in, the settings formed, the engine run on the
// in-memory machine through the system's own functions, the picture out.
#pragma once

#include "tools/batch/batch_options.h"

namespace batch {

// Throws Failure(exit_file, reason) for a file that cannot be read or written.
void run_batch(const BatchOptions& options);

}  // namespace batch
