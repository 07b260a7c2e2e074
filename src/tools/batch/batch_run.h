// One batch run: the picture in, the settings formed, the engine run on the
// in-memory machine through the system's own functions, the picture out.
#pragma once

#include "tools/batch/batch_options.h"

namespace batch {

// The single-file form. Throws Failure(exit_file, reason) for a file that
// cannot be read or written.
void run_batch(const BatchOptions& options);

// One picture: `input` read, smoothed with the options, written to `output`
// as `output_format`. Every module starts from its start state and the
// machine is booted anew, so a process may call it again and again with the
// results of as many single-file runs. Throws as run_batch.
void smooth_file(const BatchOptions& options, const std::string& input, const std::string& output,
                 const PictureFormat& output_format);

}  // namespace batch
