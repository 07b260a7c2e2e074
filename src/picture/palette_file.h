// Palette files: the 16 palette registers, G R B levels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "picture/picture.h"

namespace picture {

// A palette file: 48 bytes, G R B of colours 0..15, each a level 0..15.
// Another size or a level above 15 is refused with the reason in `error`.
bool read_palette_file(const std::string& path, std::array<uint8_t, palette_bytes>& palette,
                       std::string& error);

}  // namespace picture
