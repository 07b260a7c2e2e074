// The mouse cursor the monitor lays over the picture: a white arrow with a
// black outline, so that it reads on every colour. It is never part of the
// planes.
#pragma once

#include "view/picture_frame.h"

namespace view {

constexpr int cursor_width = 11;
constexpr int cursor_height = 17;

// Draws the arrow with its tip at (x, y); the parts past the picture's edges
// are left out.
void draw_cursor(PictureFrame& frame, int x, int y);

}  // namespace view
