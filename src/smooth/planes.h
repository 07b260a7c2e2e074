// The four planes B, R, G, I of a picture, one after the other, as the
// engine reads and paints them: a pixel's ColourIndex has bit 0 from B,
// bit 1 from R, bit 2 from G and bit 3 from I.
#pragma once

#include <cstdint>
#include <span>

#include "picture/screen_geometry.h"

namespace smooth {

constexpr int planes_bytes = picture::plane_count * picture::plane_bytes;

using Planes = std::span<uint8_t, planes_bytes>;

inline uint8_t* plane(Planes planes, int p) {
    return planes.data() + p * picture::plane_bytes;
}

}  // namespace smooth
