/*
 * Copies picture pixels into window memory through lookup tables, so drawing needs no division per
 * pixel. The tables fit one area only, and a new layout needs a new Scaler. Full and partial
 * redraws both go through draw, so they give the same pixels.
 */
#include "frontend/scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace frontend {

namespace {

constexpr Pixel bar_colour = 0xff000000u;

// At double size entries 0 and 1 hold 0, and 2 and 3 hold 1. The division rounds down, as
// window_part assumes when it finds the pixels of a part.
std::vector<int> source_map(int shown_extent, int picture_extent) {
    std::vector<int> map(static_cast<size_t>(std::max(shown_extent, 0)));
    for (int i = 0; i < shown_extent; ++i)
        map[static_cast<size_t>(i)] =
            static_cast<int>(static_cast<long long>(i) * picture_extent / shown_extent);
    return map;
}

void fill_rows(WindowPixels& window, int top, int bottom, int left, int right) {
    for (int y = std::max(top, 0); y < std::min(bottom, window.height); ++y) {
        uint32_t* row = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch;
        std::fill(row + std::max(left, 0), row + std::min(right, window.width), bar_colour);
    }
}

}  // namespace

Scaler::Scaler(const Area& area)
    : area_(area),
      source_column_(source_map(area.width, picture_width)),
      source_row_(source_map(area.height, picture_height)) {}

// The part must lie within the picture, since the table lookups rely on it: covered then stays
// inside area_, and y - area_.y and x - area_.x are valid indices.
Area Scaler::draw(const PictureFrame& frame, const Area& part, WindowPixels& window) const {
    Area covered = window_part(area_, part);
    // Only what lies inside the window is drawn (the area can be larger than
    // the window while it is being resized).
    const int left = std::max(covered.x, 0);
    const int right = std::min(covered.x + covered.width, window.width);
    const int top = std::max(covered.y, 0);
    const int bottom = std::min(covered.y + covered.height, window.height);
    // Also reached when a shrunken picture has no window pixel for this part; the caller sees an
    // empty area and has nothing to present.
    if (left >= right || top >= bottom) return {};
    const uint32_t* previous = nullptr;
    int previous_source = -1;
    for (int y = top; y < bottom; ++y) {
        uint32_t* out = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch;
        const int source = source_row_[static_cast<size_t>(y - area_.y)];
        // Rows of one source are adjacent, so remembering the last scaled row is enough. At double
        // size every second row is a copy, limited to the columns just drawn.
        if (source == previous_source) {
            // A picture row shown on several window rows is scaled once.
            std::memcpy(out + left, previous + left, sizeof(uint32_t) * (right - left));
            continue;
        }
        const Pixel* in = frame.data() + static_cast<std::ptrdiff_t>(source) * picture_width;
        for (int x = left; x < right; ++x)
            out[x] = in[source_column_[static_cast<size_t>(x - area_.x)]];
        previous = out;
        previous_source = source;
    }
    return {left, top, right - left, bottom - top};
}

void Scaler::draw_all(const PictureFrame& frame, WindowPixels& window) const {
    const int right = area_.x + area_.width;
    const int bottom = area_.y + area_.height;
    // The bars above and below span the full window width; the side bars then cover only the rows
    // of the area.
    fill_rows(window, 0, area_.y, 0, window.width);
    fill_rows(window, bottom, window.height, 0, window.width);
    fill_rows(window, area_.y, bottom, 0, area_.x);
    fill_rows(window, area_.y, bottom, right, window.width);
    draw(frame, {0, 0, picture_width, picture_height}, window);
}

}  // namespace frontend
