// The graphics screen's geometry, the one home of its numbers: 640x400
// pixels in four bit planes B R G I, each plane 400 rows of 80 bytes, pixel
// (x, y) in bit 7 - (x mod 8) of byte y * 80 + x / 8. The machine and the
// picture files read them here; the program reads them through
// platform/screen.h.
#pragma once

#include <cstdint>

namespace picture {

constexpr int width = 640;
constexpr int height = 400;
constexpr int row_bytes = width / 8;
constexpr int plane_bytes = row_bytes * height;
constexpr int plane_count = 4;

// The byte of pixel (x, y) within a plane, and its bit in that byte.
constexpr int pixel_byte(int x, int y) {
    return y * row_bytes + x / 8;
}
constexpr uint8_t pixel_bit(int x) {
    return static_cast<uint8_t>(0x80 >> (x % 8));
}

}  // namespace picture
