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

// Whether the `size` bytes at `bytes` (a multiple of 8) are the bytes 3
// before them: a run of pixels of one colour.
bool repeats_pixel_before(const uint8_t* bytes, size_t size) {
    uint64_t differ = 0;
    for (size_t i = 0; i < size; i += 8) {
        uint64_t here = 0;
        uint64_t before = 0;
        std::memcpy(&here, bytes + i, 8);
        std::memcpy(&before, bytes + i - 3, 8);
        differ |= here ^ before;
    }
    return differ == 0;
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
// flat areas, takes its number without a look-up: a block of pixels that
// all have the colour of the pixel before the block is one comparison of
// its bytes with themselves shifted by a pixel, a pair of them one
// comparison each.
bool ColourNumbers::pack_row(const uint8_t* rgb, uint8_t* packed) {
    constexpr size_t block_pixels = 8;
    constexpr size_t block_bytes = 3 * block_pixels;
    uint32_t last = last_colour_;
    int number = last_number_;
    const auto take = [&](uint32_t colour) {
        if (colour == last) return true;
        number = number_of(colour);
        last = colour;
        return number >= 0;
    };
    for (size_t x = 0; x < width; x += block_pixels, rgb += block_bytes) {
        uint8_t* out = packed + x / 2;
        if (x > 0 && repeats_pixel_before(rgb, block_bytes)) {
            std::memset(out, number * 0x11, block_pixels / 2);
            continue;
        }
        for (size_t pair = 0; pair < block_pixels / 2; ++pair) {
            const uint8_t* pixels = rgb + 6 * pair;
            const bool row_end = x + 2 * pair + 2 == width;
            const uint32_t left = colour_reading_four(pixels);
            const uint32_t right =
                row_end ? colour_at(pixels + 3) : colour_reading_four(pixels + 3);
            if (!take(left)) return false;
            const int left_number = number;
            if (!take(right)) return false;
            out[pair] = static_cast<uint8_t>(left_number << 4 | number);
        }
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
