// The computation of the two shade rows for a chosen colour: for every other
// palette colour i, the palette entries nearest the points 60 % and 80 % of the
// way from the chosen colour to i.
#pragma once

#include <cstdint>

#include "panel/button.h"

namespace colours {

struct ShadeRows {
    uint8_t row_1[16] = {};  // shade_row_1 cell i: the first-level shade towards colour i
    uint8_t row_2[16] = {};  // shade_row_2 cell i: the second-level shade
};

// palette: 16 entries of G, R, B, each 0..15. a: the chosen ColourIndex.
ShadeRows derive_shade_rows(uint8_t a, const uint8_t* palette);

// Writes the rows into the faceColour of records 33..48 and 50..65 of target_panel,
// leaving a row alone while its skip option (opt_skip_shade_1, opt_skip_shade_2)
// is set. Draws nothing.
void store_shade_rows(const ShadeRows& rows, panel::Panel target_panel);

// Both rows for chosen colour a from active_palette as it holds now (a resident
// table is read in place), written into current_panel and drawn; a row whose
// skip option is set is neither written nor drawn. The caller hides the cursor.
void derive_shades(uint8_t a);

}  // namespace colours
