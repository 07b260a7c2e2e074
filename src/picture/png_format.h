// The fixed parts of the PNG files this library writes and reads without
// libpng: the signature, the header of a picture of the screen's size, and
// the format's big-endian words.
#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/screen_geometry.h"

namespace picture {

constexpr uint8_t png_signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// The header (IHDR) begins with the width and the height.
constexpr uint8_t png_size_part[8] = {0, 0, uint8_t{width >> 8},  uint8_t{width & 0xff},
                                      0, 0, uint8_t{height >> 8}, uint8_t{height & 0xff}};
// Then the depth and colour type, deflate, adaptive filters, no interlace:
// 4-bit palette indices, or 8-bit RGB.
constexpr size_t png_form_bytes = 5;
constexpr uint8_t png_indexed_form[png_form_bytes] = {4, 3, 0, 0, 0};
constexpr uint8_t png_rgb_form[png_form_bytes] = {8, 2, 0, 0, 0};
constexpr size_t png_header_bytes = sizeof png_size_part + png_form_bytes;

inline uint32_t u32_at(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace picture
