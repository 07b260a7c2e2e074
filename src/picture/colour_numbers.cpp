#include "picture/colour_numbers.h"

#include <bit>
#include <cstring>

#include "picture/plane_rows.h"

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

uint64_t word_at(const uint8_t* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether the `size` bytes at `bytes` (a multiple of 8) are those at
// `other`.
bool same_bytes(const uint8_t* bytes, const uint8_t* other, size_t size) {
    uint64_t differ = 0;
    for (size_t i = 0; i < size; i += 8)
        differ |= word_at(bytes + i) ^ word_at(other + i);
    return differ == 0;
}

}  // namespace

// A colour not seen yet takes the next number; -1 when all are taken. The
// colours met last are kept by a hash of their value, so that most
// look-ups take one comparison; the list in order of appearance decides.
int ColourNumbers::number_of(uint32_t colour) {
    const uint32_t slot = (colour * 0x9e3779b1u) >> (32 - hashed_bits);
    if (hashed_colours_[slot] == colour) return hashed_numbers_[slot];
    int n = 0;
    while (n < count_ && colours_[n] != colour)
        ++n;
    if (n == count_) {
        if (count_ == max_colours) return -1;
        colours_[count_++] = colour;
    }
    hashed_colours_[slot] = colour;
    hashed_numbers_[slot] = static_cast<uint8_t>(n);
    return n;
}

// Most pixels of a picture of flat areas have the colour of the one above
// them or of the one before them, and take its number without a look-up: a
// block of pixels that is the block above takes its numbers, one whose
// pixels all have the colour of the pixel before the block (a comparison of
// its bytes with themselves shifted by a pixel) takes that number. The other
// blocks go a pair of pixels at a time.
bool ColourNumbers::pack_row(const uint8_t* rgb, uint8_t* packed, const uint8_t* above) {
    constexpr size_t block_pixels = 16;
    constexpr size_t block_bytes = 3 * block_pixels;
    for (size_t x = 0; x < width; x += block_pixels, rgb += block_bytes) {
        uint8_t* out = packed + x / 2;
        if (above && same_bytes(rgb, above + 3 * x, block_bytes)) {
            std::memcpy(out, packed_before_.data() + x / 2, block_pixels / 2);
            last_colour_ = colour_at(rgb + block_bytes - 3);
            last_number_ = out[block_pixels / 2 - 1] & 0xf;
        } else if (x > 0 && same_bytes(rgb, rgb - 3, block_bytes)) {
            std::memset(out, last_number_ * 0x11, block_pixels / 2);
        } else if (!pack_pixels(rgb, x, block_pixels, out)) {
            return false;
        }
    }
    std::memcpy(packed_before_.data(), packed, packed_row_bytes);
    return true;
}

// `pixels` pixels from column `x` on, a pair at a time; a pixel of the
// colour of the one before it takes its number without a look-up.
bool ColourNumbers::pack_pixels(const uint8_t* rgb, size_t x, size_t pixels, uint8_t* packed) {
    uint32_t last = last_colour_;
    int number = last_number_;
    const auto take = [&](uint32_t colour) {
        if (colour == last) return true;
        last = colour;
        number = number_of(colour);
        return number >= 0;
    };
    for (size_t pair = 0; pair < pixels / 2; ++pair) {
        const uint8_t* two = rgb + 6 * pair;
        const bool row_end = x + 2 * pair + 2 == width;
        const uint32_t left = colour_reading_four(two);
        const uint32_t right = row_end ? colour_at(two + 3) : colour_reading_four(two + 3);
        if (!take(left)) return false;
        const int left_number = number;
        if (!take(right)) return false;
        packed[pair] = static_cast<uint8_t>(left_number << 4 | number);
    }
    last_colour_ = last;
    last_number_ = number;
    return true;
}

void ColourNumbers::store_palette(Picture& picture) const {
    for (int n = 0; n < count_; ++n) {
        const uint32_t c = colours_[n];
        take_palette_colour(
            picture, n,
            {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)});
    }
}

}  // namespace picture
