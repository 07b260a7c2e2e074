// The shade rows of the panel, derived for a chosen colour (shades/shade_rows.h).
#pragma once

#include <cstdint>

#include "panel/button.h"
#include "shades/shade_rows.h"

namespace colours {

// Writes the rows into the faceColour of records 33..48 and 50..65 of target_panel,
// leaving a row alone while its skip option (opt_skip_shade_1, opt_skip_shade_2)
// is set. Draws nothing.
void store_shade_rows(const shades::ShadeRows& rows, panel::Panel target_panel);

// Both rows for chosen colour a from active_palette as it holds now (a resident
// table is read in place), written into current_panel and drawn; a row whose
// skip option is set is neither written nor drawn. The caller hides the cursor.
void derive_shades(uint8_t a);

}  // namespace colours
