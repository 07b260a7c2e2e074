// Where the picture lies in the window: an integer scale with square pixels
// (the picture shown 16:10, as a PC-98 monitor shows it), or stretched to 4:3.
#pragma once

namespace frontend {

struct WindowSize {
    int width = 0;
    int height = 0;
};

struct PicturePoint {
    int x = 0;
    int y = 0;
};

constexpr int max_scale = 8;

// The window for a scale s (clamped to 1..max_scale): the picture's width and
// height times s, or a height of 480s when stretched to 4:3.
WindowSize window_size(int scale, bool aspect_4_3);

// The picture fills the whole window; a window position maps onto the picture
// pixel under it, clamped to the picture.
PicturePoint window_to_picture(WindowSize window, int window_x, int window_y);

}  // namespace frontend
