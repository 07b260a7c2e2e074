#include "picture/colour_numbers.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) && !defined(SMOOTH98_PORTABLE_ONLY)
#include <emmintrin.h>
#endif

#include "picture/plane_rows.h"

namespace picture {

namespace {

// A pixel's colour as one number: red in the low byte, blue in the third.
uint32_t colour_at(const uint8_t* rgb) {
    return static_cast<uint32_t>(rgb[0] | rgb[1] << 8 | rgb[2] << 16);
}

// Two pixels' colours as one number, the left one in the low 24 bits: one
// load of eight bytes, of which the last two lie past the pair.
uint64_t pair_at(const uint8_t* rgb) {
    if (std::endian::native != std::endian::little) {
        return colour_at(rgb) | uint64_t{colour_at(rgb + 3)} << 24;
    }
    uint64_t eight = 0;
    std::memcpy(&eight, rgb, sizeof eight);
    return eight & 0xffffffffffff;
}

// Whether the `size` bytes at `bytes` (a multiple of 16) are those at
// `other`: sixteen bytes a step where the processor has SSE2 (half the
// instructions of the word-by-word form, in the loop that compares every
// block of a row with the one above), eight otherwise.
#if defined(__SSE2__) && !defined(SMOOTH98_PORTABLE_ONLY)
bool same_bytes(const uint8_t* bytes, const uint8_t* other, size_t size) {
    __m128i same = _mm_set1_epi8(-1);
    for (size_t i = 0; i < size; i += 16) {
        const __m128i mine = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i theirs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + i));
        same = _mm_and_si128(same, _mm_cmpeq_epi8(mine, theirs));
    }
    return _mm_movemask_epi8(same) == 0xffff;
}
#else
uint64_t word_at(const uint8_t* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

bool same_bytes(const uint8_t* bytes, const uint8_t* other, size_t size) {
    uint64_t differ = 0;
    for (size_t i = 0; i < size; i += 8)
        differ |= word_at(bytes + i) ^ word_at(other + i);
    return differ == 0;
}
#endif

}  // namespace

ColourNumbers::ColourNumbers() {
    hashed_colours_.fill(0xffffffff);        // no colour of 24 bits
    hashed_pairs_.fill(0xffffffffffffffff);  // no pair of 48
}

// A colour not seen yet takes the next number; -1 when all are taken. The
// list in order of appearance decides; the hash of the colours met last
// spares most look-ups the search of it.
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
// them, and take its number without a look-up: a block of pixels that is
// the block above takes its numbers. The other blocks go a pair of pixels at
// a time: a closer look at their parts (which pixels are the ones above,
// whether the block is one colour) would cost more in mispredicted branches
// than it spares. Which blocks are the blocks above is found for the whole
// row first, without a branch, and the row above's numbers copied with it:
// only the blocks that differ are then gone to, so that the edges of areas
// cost no mispredicted choice between the two.
bool ColourNumbers::pack_row(const uint8_t* rgb, uint8_t* packed, const uint8_t* above) {
    constexpr size_t blocks = width / block_pixels;
    static_assert(blocks <= 64);
    uint8_t* const row_before = packed_before_.data();
    uint64_t differing = ~uint64_t{0} >> (64 - blocks);
    if (above) {
        differing = 0;
        for (size_t block = 0; block < blocks; ++block) {
            const size_t at = 3 * block_pixels * block;
            differing |= uint64_t{!same_bytes(rgb + at, above + at, 3 * block_pixels)} << block;
            // A block's numbers at a time: one copy of the whole row is made a
            // string move, whose start costs more than these small copies.
            const size_t numbers_at = block * block_pixels / 2;
            std::memcpy(packed + numbers_at, row_before + numbers_at, block_pixels / 2);
        }
    }
    for (; differing != 0; differing &= differing - 1) {
        const size_t x = static_cast<size_t>(std::countr_zero(differing)) * block_pixels;
        const uint8_t* pixels = rgb + 3 * x;
        uint64_t numbers = 0;
        if (x + block_pixels < width) {
            if (!pack_block(pixels, numbers)) return false;
        } else {
            // The last block from a copy, which has room for the load of its last pair.
            uint8_t last[3 * block_pixels + 2] = {};
            std::memcpy(last, pixels, 3 * block_pixels);
            if (!pack_block(last, numbers)) return false;
        }
        std::memcpy(packed + x / 2, &numbers, sizeof numbers);
        std::memcpy(row_before + x / 2, &numbers, sizeof numbers);
    }
    return true;
}

// The block of pixels at `rgb`, a pair at a time: most pairs inside a
// block that changes are pairs met before, whose packed numbers the hash of
// pairs gives in one look-up. The loop is unrolled (GCC and clang both take
// the pragma), which drops its count and makes its shifts constants: a
// quarter of the instructions of a pair.
bool ColourNumbers::pack_block(const uint8_t* rgb, uint64_t& numbers) {
    uint64_t packed = 0;
#pragma GCC unroll 8
    for (size_t pair = 0; pair < block_pixels / 2; ++pair) {
        const uint64_t both = pair_at(rgb + 6 * pair);
        const uint32_t slot =
            static_cast<uint32_t>((both * 0x9e3779b97f4a7c15u) >> (64 - hashed_pair_bits));
        if (hashed_pairs_[slot] != both && !number_pair(both, slot)) return false;
        const size_t byte = std::endian::native == std::endian::little ? pair : 7 - pair;
        packed |= uint64_t{hashed_pair_numbers_[slot]} << (8 * byte);
    }
    numbers = packed;
    return true;
}

// A pair not met before takes its colours' numbers, the left one first, into
// its slot of the hash; false for a seventeenth colour.
bool ColourNumbers::number_pair(uint64_t both, uint32_t slot) {
    const int left = number_of(static_cast<uint32_t>(both & 0xffffff));
    const int right = number_of(static_cast<uint32_t>(both >> 24));
    if (left < 0 || right < 0) return false;
    hashed_pairs_[slot] = both;
    hashed_pair_numbers_[slot] = static_cast<uint8_t>(left << 4 | right);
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
