// Where the picture lies in the window. The picture keeps square pixels
// (shown 16:10, as a PC-98 monitor shows it), or is stretched to 4:3;
// it is scaled by the largest whole factor that fits the window and centred,
// with black bars around it. Where that would waste much of the window's
// height (a 1366x768 screen fits only a factor of 1), it is fitted exactly
// instead, at a fractional scale (drawn sharp: see scaler.h).
#pragma once

namespace view {

struct WindowSize {
    int width = 0;
    int height = 0;
};

struct PicturePoint {
    int x = 0;
    int y = 0;
};

// A rectangle: columns x .. x + width - 1, rows y .. y + height - 1.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Area&) const = default;
};

constexpr int max_scale = 8;

// The window for a scale s (clamped to 1..max_scale): the picture's width and
// height times s, or a height of 480s when stretched to 4:3.
WindowSize window_size(int scale, bool aspect_4_3);

// The largest whole scale (1..max_scale) whose window, with `frame` added
// (the window manager's borders and title bar), fits the desktop's `usable`
// area; 1 when not even that fits.
int fitting_scale(WindowSize usable, WindowSize frame, bool aspect_4_3);

// The part of the window the picture is drawn in: the largest whole factor
// that fits, unless the exact fit is taller by more than a fifth of the
// window's height (or not even a factor of 1 fits); then the exact fit.
Area picture_area(WindowSize window, bool aspect_4_3);
// The picture is drawn at a whole factor across (each pixel the same number
// of window columns), as opposed to a fractional one.
bool at_whole_scale(const Area& picture);

// A window position maps onto the picture pixel under it; a position on a
// bar or outside the window is clamped to the picture's edge.
PicturePoint window_to_picture(const Area& picture, int window_x, int window_y);

// The window pixels whose picture pixel lies in `part` (picture columns and
// rows): every window pixel drawn from it, and no other.
Area window_part(const Area& picture, const Area& part);

}  // namespace view
