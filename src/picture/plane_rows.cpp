#include "picture/plane_rows.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace picture {

namespace {

// Four packed bytes cover the eight pixels of one byte in each plane. Both
// ways go through a table of one byte's worth of bits, so that a byte costs
// four look-ups instead of a loop over its pixels and planes.

#if !defined(__SSE2__)
// A packed byte (pixels a, b) as the bits it gives each plane: in byte p of
// the entry, bit 1 is a's bit p and bit 0 is b's.
constexpr std::array<uint32_t, 256> make_plane_pairs() {
    std::array<uint32_t, 256> table{};
    for (unsigned packed = 0; packed < 256; ++packed) {
        const unsigned left = packed >> 4;
        const unsigned right = packed & 15;
        for (unsigned plane = 0; plane < 4; ++plane) {
            const unsigned pair = (left >> plane & 1) << 1 | (right >> plane & 1);
            table[packed] |= pair << (8 * plane);
        }
    }
    return table;
}
constexpr std::array<uint32_t, 256> plane_pairs = make_plane_pairs();
#endif

// A plane byte's eight bits as bit 0 of eight 4-bit indices, laid out as
// four packed bytes in the entry's bytes 0..3 (pixel 0 in the high half of
// byte 0).
constexpr std::array<uint32_t, 256> make_index_bits() {
    std::array<uint32_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned x = 0; x < 8; ++x) {
            const unsigned bit = byte >> (7 - x) & 1;
            const unsigned position = 8 * (x / 2) + (x % 2 == 0 ? 4 : 0);
            table[byte] |= bit << position;
        }
    }
    return table;
}
constexpr std::array<uint32_t, 256> index_bits = make_index_bits();

}  // namespace

void pack_row(const uint8_t* planes, int y, uint8_t* row) {
    const uint8_t* b = planes + static_cast<size_t>(y) * row_bytes;
    const uint8_t* r = b + plane_bytes;
    const uint8_t* g = r + plane_bytes;
    const uint8_t* i = g + plane_bytes;
    for (size_t byte = 0; byte < row_bytes; ++byte) {
        const uint32_t packed = index_bits[b[byte]] | index_bits[r[byte]] << 1 |
                                index_bits[g[byte]] << 2 | index_bits[i[byte]] << 3;
        uint8_t* out = row + byte * 4;
        out[0] = static_cast<uint8_t>(packed);
        out[1] = static_cast<uint8_t>(packed >> 8);
        out[2] = static_cast<uint8_t>(packed >> 16);
        out[3] = static_cast<uint8_t>(packed >> 24);
    }
}

#if defined(__SSE2__)

// 32 pixels a step: their indices spread to a byte each, the bytes of each
// group of 8 put in reverse order, so that bit p of every byte, moved to the
// top of its byte and gathered, is the plane-p byte of the group (its first
// pixel in bit 7).
void unpack_row(const uint8_t* row, uint8_t* planes, int y) {
    uint8_t* b = planes + static_cast<size_t>(y) * row_bytes;
    const __m128i low_halves = _mm_set1_epi8(0x0f);
    const auto reversed_groups = [](__m128i bytes) {
        bytes = _mm_shufflelo_epi16(bytes, _MM_SHUFFLE(0, 1, 2, 3));
        bytes = _mm_shufflehi_epi16(bytes, _MM_SHUFFLE(0, 1, 2, 3));
        return _mm_or_si128(_mm_srli_epi16(bytes, 8), _mm_slli_epi16(bytes, 8));
    };
    const auto store_planes = [&](__m128i pixels, size_t byte) {
        const __m128i reversed = reversed_groups(pixels);
        for (int plane = 0; plane < plane_count; ++plane) {
            const __m128i top = _mm_sll_epi16(reversed, _mm_cvtsi32_si128(7 - plane));
            const auto bits = static_cast<uint16_t>(_mm_movemask_epi8(top));
            std::memcpy(b + static_cast<size_t>(plane) * plane_bytes + byte, &bits, sizeof bits);
        }
    };
    for (size_t at = 0, byte = 0; at < packed_row_bytes; at += 16, byte += 4) {
        const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        const __m128i left = _mm_and_si128(_mm_srli_epi16(packed, 4), low_halves);
        const __m128i right = _mm_and_si128(packed, low_halves);
        store_planes(_mm_unpacklo_epi8(left, right), byte);
        store_planes(_mm_unpackhi_epi8(left, right), byte + 2);
    }
}

#else

void unpack_row(const uint8_t* row, uint8_t* planes, int y) {
    uint8_t* b = planes + static_cast<size_t>(y) * row_bytes;
    for (size_t byte = 0; byte < row_bytes; ++byte) {
        const uint8_t* in = row + byte * 4;
        // The pairs sit two bits apart, so the shifts never carry into the
        // next plane's byte.
        const uint32_t bits = plane_pairs[in[0]] << 6 | plane_pairs[in[1]] << 4 |
                              plane_pairs[in[2]] << 2 | plane_pairs[in[3]];
        b[byte] = static_cast<uint8_t>(bits);
        b[plane_bytes + byte] = static_cast<uint8_t>(bits >> 8);
        b[2 * plane_bytes + byte] = static_cast<uint8_t>(bits >> 16);
        b[3 * plane_bytes + byte] = static_cast<uint8_t>(bits >> 24);
    }
}

#endif

}  // namespace picture
