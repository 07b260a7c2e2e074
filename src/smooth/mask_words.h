// A set of a mask's 64-pixel words (word w: bytes 8w .. 8w + 7, as the
// masks' word-by-word loops read them). The edge passes note in it every
// word they set a bit in, so that the painting after them reads only those
// words of the shade masks, which a picture's steps leave mostly clear.
#pragma once

#include <cstdint>

#include "picture/screen_geometry.h"
#include "smooth/plane_mask.h"

namespace smooth {

class MaskWords {
  public:
    static constexpr int count = mask_bytes / 8;
    static constexpr int words_per_row = picture::row_bytes / 8;

    void clear() {
        for (uint64_t& bits : bits_)
            bits = 0;
    }
    // Every word of the mask.
    void add_all() {
        for (int w = 0; w < count; ++w)
            add(w);
    }
    void add(int w) { bits_[w / 64] |= uint64_t{1} << (w % 64); }
    // The words of pixels first_x .. last_x of row y.
    void add_row_pixels(int y, int first_x, int last_x) {
        for (int w = first_x / 64; w <= last_x / 64; ++w)
            add(y * words_per_row + w);
    }

    // Calls visit(w) for every word of the set, in increasing order.
    template <typename Visit>
    void for_each(Visit visit) const {
        for (int k = 0; k < bit_words; ++k) {
            for (uint64_t bits = bits_[k]; bits != 0; bits &= bits - 1)
                visit(k * 64 + __builtin_ctzll(bits));
        }
    }

  private:
    static constexpr int bit_words = (count + 63) / 64;
    uint64_t bits_[bit_words] = {};
};

}  // namespace smooth
