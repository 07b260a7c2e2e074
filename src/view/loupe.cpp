#include "view/loupe.h"

#include <algorithm>
#include <cstddef>

namespace view {

namespace {

constexpr Pixel outside_colour = 0xff000000u;
constexpr Pixel border_outer = 0xff000000u;
constexpr Pixel border_inner = 0xffffffffu;

// How many cells fit `extent` window pixels with the border and margins.
int cells_in(int extent, int most) {
    return std::clamp((extent - 2 * loupe_margin - 2 * loupe_border) / loupe_zoom, 0, most);
}

void fill(WindowPixels& window, const Area& area, Pixel colour) {
    const int left = std::max(area.x, 0);
    const int right = std::min(area.x + area.width, window.width);
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, window.height); ++y) {
        uint32_t* row = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch;
        if (left < right) std::fill(row + left, row + right, colour);
    }
}

// A ring of one pixel on the outermost pixels of `area`.
void ring(WindowPixels& window, const Area& area, Pixel colour) {
    fill(window, {area.x, area.y, area.width, 1}, colour);
    fill(window, {area.x, area.y + area.height - 1, area.width, 1}, colour);
    fill(window, {area.x, area.y, 1, area.height}, colour);
    fill(window, {area.x + area.width - 1, area.y, 1, area.height}, colour);
}

// Black on a light pixel, white on a dark one.
Pixel contrasting(Pixel p) {
    const uint32_t r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
    return 299 * r + 587 * g + 114 * b >= 128000 ? 0xff000000u : 0xffffffffu;
}

}  // namespace

Area loupe_box(WindowSize size, PicturePoint pointer) {
    const int columns = cells_in(size.width, loupe_columns);
    const int rows = cells_in(size.height, loupe_rows);
    if (columns == 0 || rows == 0) return {};
    const int width = columns * loupe_zoom + 2 * loupe_border;
    const int height = rows * loupe_zoom + 2 * loupe_border;
    const bool right = pointer.x < picture_width / 2;
    const bool down = pointer.y < picture_height / 2;
    return {right ? size.width - loupe_margin - width : loupe_margin,
            down ? size.height - loupe_margin - height : loupe_margin, width, height};
}

void draw_loupe(const Screen& screen, PicturePoint pointer, const Area& box, WindowPixels& window) {
    if (box.width <= 2 * loupe_border || box.height <= 2 * loupe_border) return;
    const int columns = (box.width - 2 * loupe_border) / loupe_zoom;
    const int rows = (box.height - 2 * loupe_border) / loupe_zoom;
    const int first_x = pointer.x - columns / 2;
    const int first_y = pointer.y - rows / 2;
    const int cells_x = box.x + loupe_border;
    const int cells_y = box.y + loupe_border;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int x = first_x + column, y = first_y + row;
            const bool on_picture = x >= 0 && x < picture_width && y >= 0 && y < picture_height;
            const Pixel colour = on_picture ? composed_pixel(screen, x, y) : outside_colour;
            const Area cell{cells_x + column * loupe_zoom, cells_y + row * loupe_zoom, loupe_zoom,
                            loupe_zoom};
            fill(window, cell, colour);
            if (x == pointer.x && y == pointer.y) ring(window, cell, contrasting(colour));
        }
    }
    ring(window, box, border_outer);
    ring(window, {box.x + 1, box.y + 1, box.width - 2, box.height - 2}, border_inner);
}

}  // namespace view
