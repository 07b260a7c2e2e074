#include "machine/picture/plane_rows.h"

#include <array>

namespace picture {

namespace {

// Four packed bytes cover the eight pixels of one byte in each plane. Both
// ways go through a table of one byte's worth of bits, so that a byte costs
// four look-ups instead of a loop over its pixels and planes.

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

}  // namespace picture
