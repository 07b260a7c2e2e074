#include "frontend/layout.h"

#include <algorithm>

#include "frontend/picture_frame.h"

namespace frontend {

namespace {

constexpr int stretched_height = 480;

int map_axis(int position, int window_extent, int picture_extent) {
    if (window_extent <= 0) return 0;
    const long long scaled = static_cast<long long>(position) * picture_extent / window_extent;
    return static_cast<int>(std::clamp<long long>(scaled, 0, picture_extent - 1));
}

}  // namespace

WindowSize window_size(int scale, bool aspect_4_3) {
    const int s = std::clamp(scale, 1, max_scale);
    return {picture_width * s, (aspect_4_3 ? stretched_height : picture_height) * s};
}

PicturePoint window_to_picture(WindowSize window, int window_x, int window_y) {
    return {map_axis(window_x, window.width, picture_width),
            map_axis(window_y, window.height, picture_height)};
}

}  // namespace frontend
