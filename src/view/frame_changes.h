// What changed between two pictures, as a few rectangles to draw again: the
// picture in bands of rows, each band's changed columns from the first to the
// last, and bands that change alike joined into one.
#pragma once

#include <vector>

#include "view/layout.h"
#include "view/picture_frame.h"

namespace view {

constexpr int change_band_rows = 16;

// Picture areas that hold every pixel where `before` and `after` differ;
// empty when they are the same.
std::vector<Area> changed_areas(const PictureFrame& before, const PictureFrame& after);

}  // namespace view
