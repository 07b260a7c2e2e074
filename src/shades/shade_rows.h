// The computation of the two shade rows for a chosen colour: for every other
// palette colour i, the palette entries nearest the points 60 % and 80 % of the
// way from the chosen colour to i. Plain data in and out: the panel's palette
// press and smooth98-batch both derive their rows here.
#pragma once

#include <cstdint>

namespace shades {

constexpr int palette_bytes = 48;  // 16 entries of G, R, B, each 0..15

struct ShadeRows {
    uint8_t row_1[16] = {};  // shade_row_1 cell i: the first-level shade towards colour i
    uint8_t row_2[16] = {};  // shade_row_2 cell i: the second-level shade
};

// palette: 16 entries of G, R, B, each 0..15. a: the chosen ColourIndex.
ShadeRows derive_shade_rows(uint8_t a, const uint8_t* palette);

}  // namespace shades
