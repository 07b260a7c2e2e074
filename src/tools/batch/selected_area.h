// The area a batch run smooths, from the command line: the whole screen,
// --rect or --lasso, as the program's whole-screen command, rectangle and
// lasso select it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "picture/screen_geometry.h"
#include "smooth/area.h"
#include "tools/batch/batch_options.h"

namespace batch {

class SelectedArea {
  public:
    // The selection of the options; a lasso is rasterised from its points.
    // The selection of the last call is kept when the options name the same
    // (every picture of one call has it).
    void select(const BatchOptions& options);
    smooth::Area area() const { return {selected_, box_}; }

  private:
    // A page of memory first touched costs a fault, which a run that does not
    // use it need not pay: the whole screen's mask is a constant, and the
    // memory of a rectangle's or lasso's mask and of the lasso's working
    // memory is taken by the first that needs it.
    const uint8_t* selected_ = nullptr;
    std::optional<Rectangle> rect_;
    std::optional<std::vector<Point>> lasso_;
    std::vector<uint8_t> mask_;
    std::vector<uint8_t> outline_;
    smooth::Box box_;
};

}  // namespace batch
