// Boxes built from spans: outlines, filled rectangles and filled rectangles
// with rounded corners, in the plain or the halftone family.
#pragma once

#include <cstdint>

#include "draw/spans.h"

namespace draw {

enum BoxShape : int16_t {
    box_outline = 0,  // also every value other than 1 and 2
    box_filled = 1,
    box_rounded = 2,  // filled; at least 11 wide and 10 high
};

// (x, y) is the top-left pixel. Built from hspan and vspan: a colour of 16 or
// more inverts, so an outline drawn twice leaves the picture as it was.
void draw_box(int16_t x, int16_t y, int16_t width, int16_t height, DrawColour colour,
              int16_t shape);
// The same box from hspan_ht and vspan_ht: 16 + c fills a checkerboard in c.
void draw_box_ht(int16_t x, int16_t y, int16_t width, int16_t height, DrawColour colour,
                 int16_t shape);

}  // namespace draw
