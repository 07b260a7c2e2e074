#include "view/compose.h"

#include <algorithm>

#include "machine/palette_registers.h"

namespace view {

namespace {

constexpr int palette_entries = 16;

using Colours = Pixel[palette_entries];

void colours_of(const uint8_t* palette_grb, Colours& colours) {
    for (int i = 0; i < palette_entries; ++i)
        colours[i] = palette_colour(palette_grb, i);
}

int colour_index(const Screen& screen, int x, int y) {
    const int offset = picture::pixel_byte(x, y);
    const int bit = 7 - (x & 7);
    int index = 0;
    for (int plane = 0; plane < 4; ++plane)
        index |= ((screen.planes[plane][offset] >> bit) & 1) << plane;
    return index;
}

bool uses_hint(const Screen& screen) {
    return !screen.panel_in_hardware_colours && screen.hint != nullptr && screen.hint->panel_shown;
}

bool inside(const machine::HintBox& box, int x, int y) {
    return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

// Row y of `box`, clipped to the picture, in `colours`.
void recolour_row(const Screen& screen, const machine::HintBox& box, int y, const Colours& colours,
                  PictureFrame& frame) {
    const int left = std::max(box.x, 0);
    const int right = std::min(box.x + box.width, picture_width);
    Pixel* row = frame.data() + y * picture_width;
    for (int x = left; x < right; ++x)
        row[x] = colours[colour_index(screen, x, y)];
}

}  // namespace

const uint8_t* chrome_palette() {
    return machine::power_on_palette;
}

void compose(const Screen& screen, PictureFrame& frame) {
    render_planes(screen.planes, screen.palette_grb, frame);
    if (!uses_hint(screen)) return;
    Colours chrome, own;
    colours_of(chrome_palette(), chrome);
    colours_of(screen.palette_grb, own);
    const machine::DisplayHint& hint = *screen.hint;
    const int top = std::max(hint.panel.y, 0);
    const int bottom = std::min(hint.panel.y + hint.panel.height, picture_height);
    for (int y = top; y < bottom; ++y) {
        recolour_row(screen, hint.panel, y, chrome, frame);
        for (const machine::HintBox& cell : hint.colour_cells) {
            if (y >= cell.y && y < cell.y + cell.height) recolour_row(screen, cell, y, own, frame);
        }
    }
}

Pixel composed_pixel(const Screen& screen, int x, int y) {
    const int index = colour_index(screen, x, y);
    if (uses_hint(screen) && inside(screen.hint->panel, x, y)) {
        const bool in_cell =
            std::any_of(screen.hint->colour_cells.begin(), screen.hint->colour_cells.end(),
                        [&](const machine::HintBox& cell) { return inside(cell, x, y); });
        if (!in_cell) return palette_colour(chrome_palette(), index);
    }
    return palette_colour(screen.palette_grb, index);
}

}  // namespace view
