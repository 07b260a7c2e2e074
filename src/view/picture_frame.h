// The picture as the monitor shows it: the four planes through the palette
// registers into 32-bit pixels, with the mouse cursor laid over it.
#pragma once

#include <array>
#include <cstdint>

#include "picture/screen_geometry.h"

namespace view {

constexpr int picture_width = picture::width;
constexpr int picture_height = picture::height;
constexpr int picture_pixels = picture_width * picture_height;

// 0xAARRGGBB, alpha always FFh.
using Pixel = uint32_t;
using PictureFrame = std::array<Pixel, picture_pixels>;

// Palette entry `index` of 48 bytes G R B, each level v (0..15) shown as 17v.
Pixel palette_colour(const uint8_t* palette_grb, int index);

// Pixel (x, y) takes colour bit 0 from plane B, 1 from R, 2 from G, 3 from I,
// each plane laid out as picture/screen_geometry.h says.
void render_planes(const uint8_t* const planes[4], const uint8_t* palette_grb, PictureFrame& frame);

}  // namespace view
