#include "view/layout.h"

#include <algorithm>

#include "view/picture_frame.h"

namespace view {

namespace {

constexpr int stretched_height = 480;

// The picture pixel under window position `position` along one axis.
int map_axis(int position, int offset, int shown_extent, int picture_extent) {
    if (shown_extent <= 0) return 0;
    const long long scaled =
        static_cast<long long>(position - offset) * picture_extent / shown_extent;
    return static_cast<int>(std::clamp<long long>(scaled, 0, picture_extent - 1));
}

// The first window pixel (from the area's start) drawn from picture pixel p:
// the least w with w * picture_extent / shown_extent >= p.
int first_window_pixel(int p, int shown_extent, int picture_extent) {
    return static_cast<int>((static_cast<long long>(p) * shown_extent + picture_extent - 1) /
                            picture_extent);
}

}  // namespace

WindowSize window_size(int scale, bool aspect_4_3) {
    const int s = std::clamp(scale, 1, max_scale);
    return {picture_width * s, (aspect_4_3 ? stretched_height : picture_height) * s};
}

int fitting_scale(WindowSize usable, WindowSize frame, bool aspect_4_3) {
    for (int scale = max_scale; scale > 1; --scale) {
        const WindowSize size = window_size(scale, aspect_4_3);
        if (size.width + frame.width <= usable.width && size.height + frame.height <= usable.height)
            return scale;
    }
    return 1;
}

namespace {

// As wide as the window, or as high, keeping the shape.
Area exact_fit(WindowSize window, int unit_height) {
    const bool wide_enough = static_cast<long long>(window.width) * unit_height <=
                             static_cast<long long>(window.height) * picture_width;
    const int width =
        wide_enough
            ? window.width
            : static_cast<int>(static_cast<long long>(window.height) * picture_width / unit_height);
    const int height =
        wide_enough
            ? static_cast<int>(static_cast<long long>(window.width) * unit_height / picture_width)
            : window.height;
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

}  // namespace

Area picture_area(WindowSize window, bool aspect_4_3) {
    const int unit_height = aspect_4_3 ? stretched_height : picture_height;
    const int factor = std::min(window.width / picture_width, window.height / unit_height);
    const Area exact = exact_fit(window, unit_height);
    const int width = picture_width * factor;
    const int height = unit_height * factor;
    if (factor == 0 || static_cast<long long>(exact.height - height) * 5 > window.height)
        return exact;
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

bool at_whole_scale(const Area& picture) {
    return picture.width > 0 && picture.width % picture_width == 0;
}

PicturePoint window_to_picture(const Area& picture, int window_x, int window_y) {
    return {map_axis(window_x, picture.x, picture.width, picture_width),
            map_axis(window_y, picture.y, picture.height, picture_height)};
}

Area window_part(const Area& picture, const Area& part) {
    const int left = first_window_pixel(part.x, picture.width, picture_width);
    const int right = first_window_pixel(part.x + part.width, picture.width, picture_width);
    const int top = first_window_pixel(part.y, picture.height, picture_height);
    const int bottom = first_window_pixel(part.y + part.height, picture.height, picture_height);
    return {picture.x + left, picture.y + top, right - left, bottom - top};
}

}  // namespace view
