// The area a batch run smooths, from the command line: the whole screen,
// --rect or --lasso, as the program's whole-screen command, rectangle and
// lasso select it.
#pragma once

#include <array>
#include <cstdint>

#include "picture/screen_geometry.h"
#include "smooth/area.h"
#include "tools/batch/batch_options.h"

namespace batch {

class SelectedArea {
  public:
    // The selection of the options; a lasso is rasterised from its points.
    void select(const BatchOptions& options);
    smooth::Area area() const { return {mask_.data(), box_}; }

  private:
    std::array<uint8_t, picture::plane_bytes> mask_{};
    std::array<uint8_t, picture::plane_bytes> outline_{};  // the lasso's working memory
    smooth::Box box_;
};

}  // namespace batch
