/*
 * Builds the bit tables that the inline readers of the header look at. load first works out which
 * columns of each word lie in the box, then cuts every row of target_mask down to them. It must
 * run again whenever the box or the mask changes. Rows of an earlier, taller box stay in the table
 * until reset.
 */
#include "smooth/word_region.h"

#include <bit>
#include <cstring>

namespace smooth::word_region {

uint64_t bits[screen_rows + 2 * pad_rows][row_stride];
bool row_has_region[screen_rows + 2 * pad_rows];
uint64_t box_columns[words_per_row];
uint64_t two_right_inside[words_per_row];
uint64_t two_left_inside[words_per_row];

namespace {

using workspace::sel_bottom;
using workspace::sel_left;
using workspace::sel_right;
using workspace::sel_top;

// The bits of columns first..end-1 that fall in word w.
uint64_t column_span_bits(int w, int first, int end) {
    const int low = w * 64;
    const int from = first > low ? first - low : 0;
    const int to = end < low + 64 ? end - low : 64;
    if (from >= to) return 0;
    // This shift stays below 64, as the full word is taken apart. Columns 10 to 69 give from 10
    // and to 64 in word 0, then from 0 and to 6 in word 1: its top six bits.
    const uint64_t upto = to == 64 ? ~uint64_t{0} : ~(~uint64_t{0} >> to);
    return upto & (~uint64_t{0} >> from);
}

// Eight mask bytes as one word, the first byte (the leftmost pixels) on top.
uint64_t big_endian_word(const uint8_t* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

void clear_row(int y) {
    std::memset(bits[y + pad_rows], 0, sizeof bits[0]);
    row_has_region[y + pad_rows] = false;
}

}  // namespace

void load() {
    for (int w = 0; w < words_per_row; ++w) {
        box_columns[w] = column_span_bits(w, sel_left, sel_right);
        two_right_inside[w] = column_span_bits(w, sel_left, sel_right - 2);
        two_left_inside[w] = column_span_bits(w, sel_left + 2, sel_right);
    }
    // An earlier load may have left pixels in these two rows, and a run would then go on past the
    // box edge.
    clear_row(sel_top - 1);
    clear_row(sel_bottom);
    for (int y = sel_top; y < sel_bottom; ++y) {
        const uint8_t* row = workspace::target_mask + y * platform::row_bytes;
        uint64_t any = 0;
        for (int w = 0; w < words_per_row; ++w) {
            const uint64_t word = big_endian_word(row + w * 8) & box_columns[w];
            // The shift by one leaves the zero word at the left end untouched.
            bits[y + pad_rows][w + 1] = word;
            any |= word;
        }
        row_has_region[y + pad_rows] = any != 0;
    }
}

void reset() {
    std::memset(bits, 0, sizeof bits);
    std::memset(row_has_region, 0, sizeof row_has_region);
    std::memset(box_columns, 0, sizeof box_columns);
    std::memset(two_right_inside, 0, sizeof two_right_inside);
    std::memset(two_left_inside, 0, sizeof two_left_inside);
}

}  // namespace smooth::word_region
