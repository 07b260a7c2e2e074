// Pixel access to a PlaneMask: one bit a pixel, laid out exactly as a plane
// (the picture layer's screen geometry).
#pragma once

#include <cstdint>

#include "picture/screen_geometry.h"

namespace smooth {

constexpr int mask_bytes = picture::plane_bytes;

inline int mask_offset(int x, int y) {
    return picture::pixel_byte(x, y);
}
inline uint8_t mask_bit_of(int x) {
    return picture::pixel_bit(x);
}

inline int mask_pixel(const uint8_t* mask, int x, int y) {
    return (mask[mask_offset(x, y)] & mask_bit_of(x)) != 0 ? 1 : 0;
}

inline void set_mask_pixel(uint8_t* mask, int x, int y) {
    mask[mask_offset(x, y)] |= mask_bit_of(x);
}

}  // namespace smooth
