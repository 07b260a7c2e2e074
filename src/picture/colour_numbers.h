// The colours of a picture of 8-bit R G B pixels numbered in order of first
// appearance, at most 16, a row at a time into packed 4-bit indices.
#pragma once

#include <array>
#include <cstdint>

#include "picture/picture.h"
#include "picture/plane_rows.h"

namespace picture {

class ColourNumbers {
  public:
    // A row of `width` pixels, 3 bytes each, as packed_row_bytes of indices;
    // false once a seventeenth colour appears. `above`, where it is given,
    // is the row packed just before, the one above this one.
    bool pack_row(const uint8_t* rgb, uint8_t* packed, const uint8_t* above = nullptr);
    // The numbered colours as the first palette entries; the rest is left.
    void store_palette(Picture& picture) const;

  private:
    static constexpr std::array<uint32_t, 64> filled(uint32_t value) {
        std::array<uint32_t, 64> all{};
        all.fill(value);
        return all;
    }
    int number_of(uint32_t colour);
    bool pack_pixels(const uint8_t* rgb, size_t x, size_t pixels, uint8_t* packed);

    static constexpr int hashed_bits = 6;
    std::array<uint32_t, max_colours> colours_{};
    std::array<uint32_t, 1 << hashed_bits> hashed_colours_ = filled(0xffffffff);
    std::array<uint8_t, 1 << hashed_bits> hashed_numbers_{};
    int count_ = 0;
    uint32_t last_colour_ = 0xffffffff;  // no colour of 24 bits
    int last_number_ = 0;
    std::array<uint8_t, packed_row_bytes> packed_before_{};  // the row packed last
};

}  // namespace picture
