#include "draw/bevel.h"

namespace draw {

int16_t bevel_depth = 1;
uint8_t dark_scheme = 0;

void set_bevel_depth(int16_t n) {
    bevel_depth = n;
}
void set_dark_scheme(int16_t n) {
    dark_scheme = n > 0 ? 1 : 0;
}

void reset_bevel_settings() {
    bevel_depth = 1;
    dark_scheme = 0;
}

namespace {

int16_t at(int base, int delta) {
    return static_cast<int16_t>(base + delta);
}

// Top-right and bottom-left corner pixels take the top-left colour, the
// bottom-right corner pixel the bottom-right colour.
void square_ring(int16_t x, int16_t y, int16_t w, int16_t h, DrawColour bottom_right,
                 DrawColour top_left) {
    hspan_ht(x, y, w, top_left);
    hspan_ht(at(x, 1), at(y, h - 1), at(w, -1), bottom_right);
    vspan_ht(x, at(y, 1), at(h, -1), top_left);
    vspan_ht(at(x, w - 1), at(y, 1), at(h, -2), bottom_right);
}

// Follows the outline of the rounded filled box (corner insets 5, 3, 2, 1, 1).
// The arcs on the second and third rows belong to the top and bottom groups,
// the columns from the fourth row on to the left and right groups.
void rounded_ring(int16_t x, int16_t y, int16_t w, int16_t h, DrawColour bottom_right,
                  DrawColour top_left) {
    hspan_ht(at(x, 5), y, at(w, -10), top_left);
    hspan_ht(at(x, 3), at(y, 1), 3, top_left);
    hspan_ht(at(x, w - 6), at(y, 1), 3, top_left);
    hspan_ht(at(x, 2), at(y, 2), 2, top_left);
    hspan_ht(at(x, w - 4), at(y, 2), 2, top_left);

    hspan_ht(at(x, 5), at(y, h - 1), at(w, -10), bottom_right);
    hspan_ht(at(x, 3), at(y, h - 2), 3, bottom_right);
    hspan_ht(at(x, w - 6), at(y, h - 2), 3, bottom_right);
    hspan_ht(at(x, 2), at(y, h - 3), 2, bottom_right);
    hspan_ht(at(x, w - 4), at(y, h - 3), 2, bottom_right);

    vspan_ht(x, at(y, 5), at(h, -10), top_left);
    vspan_ht(at(x, 1), at(y, 3), 3, top_left);
    vspan_ht(at(x, 1), at(y, h - 6), 3, top_left);
    vspan_ht(at(x, 2), at(y, 3), 1, top_left);
    vspan_ht(at(x, 2), at(y, h - 4), 1, top_left);

    vspan_ht(at(x, w - 1), at(y, 5), at(h, -10), bottom_right);
    vspan_ht(at(x, w - 2), at(y, 3), 3, bottom_right);
    vspan_ht(at(x, w - 2), at(y, h - 6), 3, bottom_right);
    vspan_ht(at(x, w - 3), at(y, 3), 1, bottom_right);
    vspan_ht(at(x, w - 3), at(y, h - 4), 1, bottom_right);
}

}  // namespace

void draw_bevel(int16_t x, int16_t y, int16_t width, int16_t height, DrawColour bottom_right,
                DrawColour top_left, uint16_t style) {
    if (style & bevel_rounded) {
        rounded_ring(x, y, width, height, bottom_right, top_left);
    } else {
        square_ring(x, y, width, height, bottom_right, top_left);
    }
}

void draw_bevels(int16_t x, int16_t y, int16_t width, int16_t height, DrawColour bottom_right,
                 DrawColour top_left, uint16_t style) {
    for (int16_t i = 0; i < bevel_depth; ++i) {
        draw_bevel(x, y, width, height, bottom_right, top_left, style);
        x = at(x, 1);
        y = at(y, 1);
        width = at(width, -2);
        height = at(height, -2);
    }
}

}  // namespace draw
