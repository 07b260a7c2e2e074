// Pixel access to a PlaneMask: pixel (x, y) is bit 7 - (x mod 8) of byte
// y * 80 + x / 8, exactly as in a plane.
#pragma once

#include <cstdint>

namespace smooth {

constexpr int mask_row_bytes = 80;

inline int mask_offset(int x, int y) {
    return y * mask_row_bytes + x / 8;
}
inline uint8_t mask_bit_of(int x) {
    return static_cast<uint8_t>(0x80 >> (x % 8));
}

inline int mask_pixel(const uint8_t* mask, int x, int y) {
    return (mask[mask_offset(x, y)] & mask_bit_of(x)) != 0 ? 1 : 0;
}

inline void set_mask_pixel(uint8_t* mask, int x, int y) {
    mask[mask_offset(x, y)] |= mask_bit_of(x);
}

}  // namespace smooth
