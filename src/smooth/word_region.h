// target_mask inside the selection box as rows of 64-bit words, for the
// word-parallel edge passes: zero outside the box and in a margin around the
// screen, so that a set run along any direction ends at the box edge by itself.
#pragma once

#include <cstdint>

#include "platform/screen.h"
#include "workspace/work_buffers.h"

namespace smooth::word_region {

constexpr int screen_rows = platform::screen_height;
constexpr int words_per_row = platform::screen_width / 64;  // the leftmost pixel in the top bit
constexpr int pad_rows = 2;
constexpr int row_stride = words_per_row + 2;  // a word of zeros on either side

extern uint64_t bits[screen_rows + 2 * pad_rows][row_stride];
// Whether any pixel of a row is set: whole rows without region near them are skipped.
extern bool row_has_region[screen_rows + 2 * pad_rows];
// The box's columns in each word, and the columns from which a diagonal gap's
// end can be handled (two steps right, or left, still inside the box).
extern uint64_t box_columns[words_per_row];
extern uint64_t two_right_inside[words_per_row];
extern uint64_t two_left_inside[words_per_row];

// Copies the box of target_mask. Only the box's rows and the row on either
// side of it are written, and only those are ever read.
void load();
// Everything back to zero, as at start.
void reset();

inline uint64_t word(int y, int w) {
    return bits[y + pad_rows][w + 1];
}

inline int pixel(int x, int y) {
    return static_cast<int>((bits[y + pad_rows][(x >> 6) + 1] >> (63 - (x & 63))) & 1);
}

inline bool in_box(int x, int y) {
    return x >= workspace::sel_left && x < workspace::sel_right && y >= workspace::sel_top &&
           y < workspace::sel_bottom;
}

inline bool near_row(int y) {
    return row_has_region[y - 1 + pad_rows] || row_has_region[y + pad_rows] ||
           row_has_region[y + 1 + pad_rows];
}

// Whether any pixel of word w of rows y - 1 .. y + 1, or the one beside it in
// the next word on either side, is set: every step needs one.
inline bool any_near(int y, int w) {
    uint64_t near = 0;
    for (int r = y - 1; r <= y + 1; ++r) {
        near |= word(r, w) | (word(r, w - 1) & 1) | (word(r, w + 1) >> 63);
    }
    return near != 0;
}

// The pixels of a row seen one column to the right (value at x is that of
// x - 1) and one column to the left (value at x is that of x + 1).
inline uint64_t from_left(int y, int w) {
    return (word(y, w) >> 1) | (word(y, w - 1) << 63);
}
inline uint64_t from_right(int y, int w) {
    return (word(y, w) << 1) | (word(y, w + 1) >> 63);
}

// The neighbourhood of 64 pixels of row y.
struct Neighbourhood {
    uint64_t centre, left, right;          // P(x, y), P(x - 1, y), P(x + 1, y)
    uint64_t up, up_left, up_right;        // row y - 1
    uint64_t down, down_left, down_right;  // row y + 1
};

inline Neighbourhood neighbourhood(int y, int w) {
    return {word(y, w),     from_left(y, w),     from_right(y, w),
            word(y - 1, w), from_left(y - 1, w), from_right(y - 1, w),
            word(y + 1, w), from_left(y + 1, w), from_right(y + 1, w)};
}

}  // namespace smooth::word_region
