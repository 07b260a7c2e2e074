// The palette registers of a PC-98 switched on: colours 1-7 at half level, 8
// black, 9-15 at full level (G R B, levels 0..15). The machine starts with
// it, and a picture file that leaves its palette out is shown with it.
#pragma once

#include <cstdint>

#include "picture/picture.h"

namespace picture {

inline constexpr uint8_t power_on_palette[palette_bytes] = {
    0, 0, 0, 0, 0, 8,  0, 8,  0, 0, 8,  8,  8,  0, 0, 8,  0, 8,  8,  8,  0, 8,  8,  8,
    0, 0, 0, 0, 0, 15, 0, 15, 0, 0, 15, 15, 15, 0, 0, 15, 0, 15, 15, 15, 0, 15, 15, 15,
};

}  // namespace picture
