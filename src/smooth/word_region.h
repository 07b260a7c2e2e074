// The region (target_mask) inside the box as rows of 64-bit words, for the
// word-parallel edge passes: zero outside the box and in a margin around the
// screen, so that a set run along any direction ends at the box edge by itself.
// A value of the engine's scratch: loaded anew by every pass.
#pragma once

#include <cstdint>

#include "picture/screen_geometry.h"
#include "smooth/area.h"

namespace smooth {

class WordRegion {
  public:
    static constexpr int screen_rows = picture::height;
    static constexpr int words_per_row = picture::width / 64;  // the leftmost pixel in the top bit
    static constexpr int pad_rows = 2;
    static constexpr int row_stride = words_per_row + 2;  // a word of zeros on either side
    static_assert(words_per_row <= 16, "a row's words are noted in 16 bits");

    // Copies the box of the region. Only the box's rows and the row on either
    // side of it are written, and only those are ever read.
    void load(const uint8_t* region, const Box& box);

    const Box& box() const { return box_; }
    // The box's columns in each word, and the columns from which a diagonal
    // gap's end can be handled (two steps right, or left, still inside the box).
    uint64_t box_columns(int w) const { return box_columns_[w]; }
    uint64_t two_right_inside(int w) const { return two_right_inside_[w]; }
    uint64_t two_left_inside(int w) const { return two_left_inside_[w]; }

    uint64_t word(int y, int w) const { return bits_[y + pad_rows][w + 1]; }

    int pixel(int x, int y) const {
        return static_cast<int>((bits_[y + pad_rows][(x >> 6) + 1] >> (63 - (x & 63))) & 1);
    }

    bool in_box(int x, int y) const {
        return x >= box_.left && x < box_.right && y >= box_.top && y < box_.bottom;
    }

    // The words of row y that may hold the first or last pixel of a gap
    // (bit w: word w): those with a pixel of the region in rows y - 1 .. y + 1,
    // in the word itself or in the one on either side, whose pixels at the
    // word's edge reach into it. Every other word has no step.
    uint32_t words_near(int y) const {
        const uint32_t near =
            row_words_[y - 1 + pad_rows] | row_words_[y + pad_rows] | row_words_[y + 1 + pad_rows];
        return near | near << 1 | near >> 1;
    }

    // The pixels of a row seen one column to the right (value at x is that of
    // x - 1) and one column to the left (value at x is that of x + 1).
    uint64_t from_left(int y, int w) const { return (word(y, w) >> 1) | (word(y, w - 1) << 63); }
    uint64_t from_right(int y, int w) const { return (word(y, w) << 1) | (word(y, w + 1) >> 63); }

  private:
    void clear_row(int y);

    Box box_;
    uint64_t bits_[screen_rows + 2 * pad_rows][row_stride] = {};
    uint16_t row_words_[screen_rows + 2 * pad_rows] = {};  // bit w: word w holds region
    uint64_t box_columns_[words_per_row] = {};
    uint64_t two_right_inside_[words_per_row] = {};
    uint64_t two_left_inside_[words_per_row] = {};
};

// The neighbourhood of 64 pixels of row y.
struct Neighbourhood {
    uint64_t centre, left, right;          // P(x, y), P(x - 1, y), P(x + 1, y)
    uint64_t up, up_left, up_right;        // row y - 1
    uint64_t down, down_left, down_right;  // row y + 1
};

inline Neighbourhood neighbourhood(const WordRegion& r, int y, int w) {
    return {r.word(y, w),     r.from_left(y, w),     r.from_right(y, w),
            r.word(y - 1, w), r.from_left(y - 1, w), r.from_right(y - 1, w),
            r.word(y + 1, w), r.from_left(y + 1, w), r.from_right(y + 1, w)};
}

}  // namespace smooth
