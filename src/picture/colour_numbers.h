// The colours of a picture of 8-bit R G B pixels numbered in order of first
// appearance, at most 16, a row at a time into packed 4-bit indices.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "picture/picture.h"
#include "picture/plane_rows.h"

namespace picture {

class ColourNumbers {
  public:
    ColourNumbers();
    // A row of `width` pixels, 3 bytes each, as packed_row_bytes of indices;
    // false once a seventeenth colour appears. `above`, where it is given,
    // is the row of the call before, the row above this one.
    bool pack_row(const uint8_t* rgb, uint8_t* packed, const uint8_t* above = nullptr);
    // The numbered colours as the first palette entries; the rest is left.
    void store_palette(Picture& picture) const;

  private:
    static constexpr size_t block_pixels = 16;  // eight bytes of numbers
    static constexpr int hashed_bits = 6;
    static constexpr int hashed_pair_bits = 8;

    int number_of(uint32_t colour);
    bool pack_block(const uint8_t* rgb, uint64_t& numbers);
    bool number_pair(uint64_t both, uint32_t slot);

    std::array<uint32_t, max_colours> colours_{};
    int count_ = 0;
    // The colours met last by a hash of their value, and their numbers.
    std::array<uint32_t, 1 << hashed_bits> hashed_colours_;
    std::array<uint8_t, 1 << hashed_bits> hashed_numbers_{};
    // The pairs of pixels met last (their six bytes) by a hash, and their
    // packed numbers.
    std::array<uint64_t, 1 << hashed_pair_bits> hashed_pairs_;
    std::array<uint8_t, 1 << hashed_pair_bits> hashed_pair_numbers_{};
    std::array<uint8_t, packed_row_bytes> packed_before_{};  // the row of the call before
};

}  // namespace picture
