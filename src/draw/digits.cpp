/*
 * Paints a number as seven-segment figures in halftone spans. Each decimal digit picks a mask, and
 * the mask picks the bars and uprights of one cell; cells are filled from the right end of the
 * field towards x.
 */
#include "draw/digits.h"

namespace draw {

const uint8_t digit_segments[10] = {0x7d, 0x50, 0x37, 0x57, 0x5a, 0x4f, 0x6f, 0x51, 0x7f, 0x5b};

namespace {

int16_t at(int base, int delta) {
    return static_cast<int16_t>(base + delta);
}

// At n = 1 the bars cover columns 2 to 4 and the uprights columns 1 and 5; at n = 2 they cover 4
// to 9, 2 to 3 and 10 to 11. Bars and uprights share no row.
void draw_segments(int16_t left, int16_t y, uint8_t mask, DrawColour colour, int16_t n) {
    // Bars first, then each column of the four verticals.
    if (mask & segment_top) hspan_ht(at(left, 2 * n), at(y, 3), at(0, 3 * n), colour);
    if (mask & segment_middle) hspan_ht(at(left, 2 * n), at(y, 7), at(0, 3 * n), colour);
    if (mask & segment_bottom) hspan_ht(at(left, 2 * n), at(y, 12), at(0, 3 * n), colour);
    for (int16_t j = 0; j < n; ++j) {
        if (mask & segment_upper_left) vspan_ht(at(left, n + j), at(y, 4), 3, colour);
        if (mask & segment_upper_right) vspan_ht(at(left, 5 * n + j), at(y, 4), 3, colour);
        if (mask & segment_lower_left) vspan_ht(at(left, n + j), at(y, 8), 4, colour);
        if (mask & segment_lower_right) vspan_ht(at(left, 5 * n + j), at(y, 8), 4, colour);
    }
}

}  // namespace

void draw_digits(int16_t x, int16_t y, uint16_t value, int16_t count, DrawColour colour,
                 int16_t scale) {
    const int16_t cell = static_cast<int16_t>(8 * scale);
    int16_t right = static_cast<int16_t>(x + count * cell);
    // Least significant digit first, right to left.
    for (int16_t i = 0; i < count; ++i) {
        // For 407 the masks come out as 7, 0, 4. A count of 5 goes on with zeros, and a count of 2
        // stops after 07.
        const uint8_t mask = digit_segments[value % 10];
        value = static_cast<uint16_t>(value / 10);
        right = static_cast<int16_t>(right - cell);
        draw_segments(right, y, mask, colour, scale);
    }
}

}  // namespace draw
