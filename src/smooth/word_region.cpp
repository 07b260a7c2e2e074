#include "smooth/word_region.h"

#include <bit>
#include <cstring>

namespace smooth {

namespace {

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

}  // namespace

void WordRegion::clear_row(int y) {
    std::memset(bits_[y + pad_rows], 0, sizeof bits_[0]);
    row_words_[y + pad_rows] = 0;
}

void WordRegion::load(const uint8_t* region, const Box& box) {
    box_ = box;
    for (int w = 0; w < words_per_row; ++w) {
        box_columns_[w] = column_span_bits(w, box.left, box.right);
        two_right_inside_[w] = column_span_bits(w, box.left, box.right - 2);
        two_left_inside_[w] = column_span_bits(w, box.left + 2, box.right);
    }
    clear_row(box.top - 1);
    clear_row(box.bottom);
    for (int y = box.top; y < box.bottom; ++y) {
        const uint8_t* row = region + y * picture::row_bytes;
        uint16_t occupied = 0;
        for (int w = 0; w < words_per_row; ++w) {
            const uint64_t word = big_endian_word(row + w * 8) & box_columns_[w];
            bits_[y + pad_rows][w + 1] = word;
            if (word != 0) occupied = static_cast<uint16_t>(occupied | 1 << w);
        }
        row_words_[y + pad_rows] = occupied;
    }
}

}  // namespace smooth
