// The loupe: the picture pixels around the pointer at 8x, in a box in the
// corner of the window away from the pointer, the pointer's own pixel ringed
// by a one-pixel line. It shows what the window shows (the composed
// picture, without the cursor), and follows the pointer and the picture.
#pragma once

#include "view/compose.h"
#include "view/layout.h"
#include "view/scaler.h"

namespace view {

constexpr int loupe_zoom = 8;
constexpr int loupe_columns = 40;  // picture pixels across, where the window has room
constexpr int loupe_rows = 25;
constexpr int loupe_border = 2;  // a black line outside a white one
constexpr int loupe_margin = 8;  // from the window's edges

// The loupe's box in a window of `size`, in the corner away from `pointer`
// (a picture point: on the left half of the picture, the box goes right; on
// the top half, down). Smaller where the window is: whole cells only, and
// none at all in a window too small for one.
Area loupe_box(WindowSize size, PicturePoint pointer);

// Draws the loupe into `box` of the window: the cells of the picture pixels
// around `pointer` (those past the picture's edge black), the ring on the
// pointer's cell, the border.
void draw_loupe(const Screen& screen, PicturePoint pointer, const Area& box, WindowPixels& window);

}  // namespace view
