#include "pictures/picture_compare.h"

#include <cstddef>

#include "picture/screen_geometry.h"

namespace pictures {

// The bits of each byte that lie outside the box must agree.
bool same_outside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const Box& box) {
    const size_t frame = static_cast<size_t>(picture::plane_count) * picture::plane_bytes;
    // Equal sizes are not enough: two empty vectors also count as different, and the indexing
    // below relies on full frames.
    if (a.size() != frame || b.size() != frame) return false;
    for (int y = 0; y < picture::height; ++y) {
        const bool row_inside = y >= box.top && y < box.bottom;
        for (int column = 0; column < picture::row_bytes; ++column) {
            // Bit 7 is the leftmost pixel: in column 0, a box from 3 to 6 clears 10h, 08h and 04h,
            // leaving E3h to compare.
            uint8_t outside = 0xff;
            for (int bit = 0; row_inside && bit < 8; ++bit) {
                const int x = column * 8 + bit;
                if (x >= box.left && x < box.right) outside &= static_cast<uint8_t>(~(0x80 >> bit));
            }
            if (outside == 0) continue;
            const size_t at = static_cast<size_t>(y * picture::row_bytes + column);
            for (int p = 0; p < picture::plane_count; ++p) {
                const size_t i = static_cast<size_t>(p) * picture::plane_bytes + at;
                if (((a[i] ^ b[i]) & outside) != 0) return false;
            }
        }
    }
    return true;
}

}  // namespace pictures
