// The area a batch run smooths, from the command line: the whole screen,
// --rect or --lasso, as the program's whole-screen command, rectangle and
// lasso select it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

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
    // The lasso's working memory, taken by the first lasso only: a page of
    // memory first touched costs a fault, which a run without a lasso need
    // not pay.
    std::vector<uint8_t> outline_;
    smooth::Box box_;
};

}  // namespace batch
