// Where each input of the form of many pictures is written, and what no
// output may replace.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/batch/batch_options.h"

namespace batch {

struct PlannedPicture {
    std::string input;
    std::string output;  // the output directory and the input's file name
    const PictureFormat* format = nullptr;
};

// One entry an input, in their order: the name kept, its ending changed to
// that of --format when given. Throws Failure(exit_usage) for an input that
// names no file and for two inputs that would be written to one output.
std::vector<PlannedPicture> plan_outputs(const BatchOptions& options);

// The inputs as files (device and inode); an input that cannot be looked at
// now is left out. Every output is a name in the output directory, so while
// that directory holds nothing at all (a new one) no output can be an input
// and none is looked at.
class InputFiles {
  public:
    InputFiles(const std::vector<PlannedPicture>& pictures, const std::string& output_directory);
    // Whether `path` is, or leads to, one of the inputs.
    bool holds(const std::string& path) const;

  private:
    std::set<std::pair<dev_t, ino_t>> files_;
};

// The output directory, with its parents, when missing. Throws
// Failure(exit_file) naming it when it cannot be made or is no directory.
void make_output_directory(const std::string& directory);

}  // namespace batch
