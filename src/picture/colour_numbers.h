// The colours of a picture of 8-bit R G B pixels numbered in order of first
// appearance, at most 16, a row at a time into packed 4-bit indices.
#pragma once

#include <array>
#include <cstdint>

#include "picture/picture.h"

namespace picture {

class ColourNumbers {
  public:
    // A row of `width` pixels, 3 bytes each, as packed_row_bytes of indices;
    // false once a seventeenth colour appears.
    bool pack_row(const uint8_t* rgb, uint8_t* packed);
    // The numbered colours as the first palette entries; the rest is left.
    void store_palette(Picture& picture) const;

  private:
    int number_of(uint32_t colour);

    std::array<uint32_t, max_colours> colours_{};
    int count_ = 0;
    uint32_t last_colour_ = 0xffffffff;  // no colour of 24 bits
    int last_number_ = 0;
};

}  // namespace picture
