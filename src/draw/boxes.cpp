/*
 * Turns a box into horizontal and vertical spans. Both public calls run through the same shape
 * switch and differ only in the pair of span functions they hand down, so one body per shape
 * serves the inverting colours and the checkerboard ones alike. The shape bodies visit each pixel
 * of a large enough box once, which inversion depends on, and they do no clipping.
 */
#include "draw/boxes.h"

namespace draw {

namespace {

using Span = void (*)(int16_t, int16_t, int16_t, DrawColour);

struct SpanFamily {
    Span horizontal;
    Span vertical;
};

constexpr SpanFamily plain_family{hspan, vspan};
constexpr SpanFamily halftone_family{hspan_ht, vspan_ht};

// Insets of the first five rows of a rounded box; the last five mirror them.
constexpr int16_t rounded_insets[5] = {5, 3, 2, 1, 1};
constexpr int16_t rounded_corner_rows = 5;

void outline(const SpanFamily& spans, int16_t x, int16_t y, int16_t width, int16_t height,
             DrawColour colour) {
    // The corners belong to the horizontal spans only, so an inverted outline
    // touches every border pixel of a box of at least 2x2 exactly once.
    if (width > 0) {
        spans.horizontal(x, y, width, colour);
        spans.horizontal(x, static_cast<int16_t>(y + height - 1), width, colour);
    }
    // The sides run from y + 1 to y + height - 2, so a height of 5 gives 3 pixels each. At height
    // 2 the two rows above are already the whole outline.
    if (height > 2) {
        const int16_t sides = static_cast<int16_t>(height - 2);
        spans.vertical(x, static_cast<int16_t>(y + 1), sides, colour);
        spans.vertical(static_cast<int16_t>(x + width - 1), static_cast<int16_t>(y + 1), sides,
                       colour);
    }
}

void filled(const SpanFamily& spans, int16_t x, int16_t y, int16_t width, int16_t height,
            DrawColour colour) {
    for (int16_t i = 0; i < height; ++i) {
        spans.horizontal(x, static_cast<int16_t>(y + i), width, colour);
    }
}

void inset_row(const SpanFamily& spans, int16_t x, int16_t row, int16_t width, int16_t inset,
               DrawColour colour) {
    // The inset comes off both ends: a width of 11 with inset 5 leaves 1 pixel. A narrower box
    // would pass a length of 0 or less, which the horizontal spans do not check for.
    spans.horizontal(static_cast<int16_t>(x + inset), row, static_cast<int16_t>(width - 2 * inset),
                     colour);
}

void rounded(const SpanFamily& spans, int16_t x, int16_t y, int16_t width, int16_t height,
             DrawColour colour) {
    int16_t row = y;
    for (int16_t inset : rounded_insets)
        inset_row(spans, x, row++, width, inset, colour);
    // Full-width rows between the corner groups: a height of 30 gives 20, a height of 10 none.
    // Below 10 the ten corner rows are still drawn and run past the box.
    for (int16_t i = 0; i < height - 2 * rounded_corner_rows; ++i) {
        spans.horizontal(x, row++, width, colour);
    }
    for (int k = rounded_corner_rows - 1; k >= 0; --k) {
        inset_row(spans, x, row++, width, rounded_insets[k], colour);
    }
}

void box(const SpanFamily& spans, int16_t x, int16_t y, int16_t width, int16_t height,
         DrawColour colour, int16_t shape) {
    switch (shape) {
        case box_filled:
            filled(spans, x, y, width, height, colour);
            break;
        case box_rounded:
            rounded(spans, x, y, width, height, colour);
            break;
        default:
            outline(spans, x, y, width, height, colour);
            break;
    }
}

}  // namespace

void draw_box(int16_t x, int16_t y, int16_t width, int16_t height, DrawColour colour,
              int16_t shape) {
    box(plain_family, x, y, width, height, colour, shape);
}

void draw_box_ht(int16_t x, int16_t y, int16_t width, int16_t height, DrawColour colour,
                 int16_t shape) {
    box(halftone_family, x, y, width, height, colour, shape);
}

}  // namespace draw
