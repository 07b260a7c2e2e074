#include "machine/picture/colour_numbers.h"

#include <bit>
#include <cstring>

#include "machine/picture/plane_rows.h"

namespace picture {

namespace {

// A pixel's colour as one number: red in the low byte, blue in the third.
uint32_t colour_at(const uint8_t* rgb) {
    return static_cast<uint32_t>(rgb[0] | rgb[1] << 8 | rgb[2] << 16);
}

// The same from one load of four bytes; the fourth, which must exist, is
// dropped.
uint32_t colour_reading_four(const uint8_t* rgb) {
    if constexpr (std::endian::native != std::endian::little) return colour_at(rgb);
    uint32_t four = 0;
    std::memcpy(&four, rgb, sizeof four);
    return four & 0xffffff;
}

}  // namespace

// A colour not seen yet takes the next number; -1 when all are taken.
int ColourNumbers::number_of(uint32_t colour) {
    for (int n = 0; n < count_; ++n) {
        if (colours_[n] == colour) return n;
    }
    if (count_ == max_colours) return -1;
    colours_[count_] = colour;
    return count_++;
}

// A pixel of the colour of the one before it, most of them in a picture of
// flat areas, takes its number without a look-up; a pair of them is one
// comparison each and one byte.
bool ColourNumbers::pack_row(const uint8_t* rgb, uint8_t* packed) {
    uint32_t last = last_colour_;
    int number = last_number_;
    const auto take = [&](uint32_t colour) {
        if (colour == last) return true;
        number = number_of(colour);
        last = colour;
        return number >= 0;
    };
    for (size_t pair = 0; pair < packed_row_bytes; ++pair, rgb += 6) {
        const bool last_pair = pair + 1 == packed_row_bytes;
        const uint32_t left = colour_reading_four(rgb);
        const uint32_t right = last_pair ? colour_at(rgb + 3) : colour_reading_four(rgb + 3);
        if (left == last && right == last) {
            packed[pair] = static_cast<uint8_t>(number * 0x11);
            continue;
        }
        if (!take(left)) return false;
        const int left_number = number;
        if (!take(right)) return false;
        packed[pair] = static_cast<uint8_t>(left_number << 4 | number);
    }
    last_colour_ = last;
    last_number_ = number;
    return true;
}

void ColourNumbers::store_palette(std::array<uint8_t, palette_bytes>& palette) const {
    for (int n = 0; n < count_; ++n) {
        const uint32_t c = colours_[n];
        set_palette_entry(
            palette, n,
            {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)});
    }
}

}  // namespace picture
