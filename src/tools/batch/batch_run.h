// One batch run: the picture read from its file, the settings formed from
// the options, the engine run on the picture's planes, the picture written.
#pragma once

#include <memory>
#include <string>

#include "picture/picture_file.h"
#include "tools/batch/batch_options.h"
#include "tools/batch/batch_settings.h"
#include "tools/batch/selected_area.h"

namespace batch {

// The working memory of the runs of one process: the selection and the
// memory of the planes. No picture's contents are used for the next.
class PictureSmoother {
  public:
    PictureSmoother();

    // One picture: `input` read, smoothed with the options, written to
    // `output` as `output_format`; the same bytes as a single-file run of
    // those options writes. Throws Failure(exit_file, reason) for a file that
    // cannot be read or written.
    void smooth_file(const BatchOptions& options, const std::string& input,
                     const std::string& output, const PictureFormat& output_format);

  private:
    // Where a picture is decoded, kept with the memory of the last
    // picture's planes, which a decode fills anew.
    picture::PictureFile decoded_;
    std::unique_ptr<SelectedArea> selection_;
    ShadeRowsMemo shade_rows_;
};

// The single-file form. Throws as smooth_file.
void run_batch(const BatchOptions& options);

}  // namespace batch
