// The built-in colours: those of the demo picture, which the program derives
// its shades from without a resident palette, and smooth98-batch for a
// picture that brings none of its own.
#pragma once

#include <cstdint>

#include "shades/shade_rows.h"

namespace shades {

// Entry 8 is black like entry 0, not a grey.
inline constexpr uint8_t default_palette[palette_bytes] = {
    // G, R, B
    0,  0,  0,   //  0
    0,  0,  8,   //  1
    0,  8,  0,   //  2
    0,  8,  8,   //  3
    8,  0,  0,   //  4
    8,  0,  8,   //  5
    8,  8,  0,   //  6
    8,  8,  8,   //  7
    0,  0,  0,   //  8
    0,  0,  15,  //  9
    0,  15, 0,   // 10
    0,  15, 15,  // 11
    15, 0,  0,   // 12
    15, 0,  15,  // 13
    15, 15, 0,   // 14
    15, 15, 15,  // 15
};

}  // namespace shades
