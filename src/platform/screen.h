// The graphics screen as the program addresses it: its size, the bytes of a
// plane row and of a whole plane, and where a pixel lies in a plane.
#pragma once

#include <cstdint>

#include "picture/screen_geometry.h"

namespace platform {

constexpr int16_t screen_width = picture::width;
constexpr int16_t screen_height = picture::height;
constexpr uint16_t row_bytes = picture::row_bytes;
constexpr uint16_t plane_bytes = picture::plane_bytes;
constexpr int plane_count = picture::plane_count;

// The byte of pixel (x, y) within a plane, and its bit in that byte.
inline uint16_t pixel_byte(int x, int y) {
    return static_cast<uint16_t>(picture::pixel_byte(x, y));
}
inline uint8_t pixel_bit(int x) {
    return picture::pixel_bit(x);
}

}  // namespace platform
