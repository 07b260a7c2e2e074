// The lasso as a pure rasteriser: the points clicked out in turn (the first
// one the press that starts it), closed back to the first, filled by the
// even-odd rule. The interactive capture gives it the vertices its user fixed;
// smooth98-batch gives it the points of --lasso.
#pragma once

#include <cstdint>
#include <span>

#include "lasso/segment.h"

namespace lasso {

// The lasso's bounds: the smallest box holding every point.
struct Bounds {
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 1;
    int16_t height = 1;
};

// mask (a PlaneMask, 32000 bytes) := the selected pixels: the filled polygon
// with its outline. outline (32000 bytes) is working memory and holds the
// outline afterwards. A point equal to the one before it is no vertex (a
// press on the last vertex fixes nothing). At least one point, every point on
// the screen.
Bounds rasterise_lasso(std::span<const Point> points, uint8_t* mask, uint8_t* outline);

}  // namespace lasso
