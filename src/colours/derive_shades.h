// The shade rows of the panel, derived for a chosen colour (shades/shade_rows.h).
#pragma once

#include <cstdint>

#include "model/settings.h"
#include "shades/shade_rows.h"

namespace colours {

// Both rows for chosen colour a from active_palette as it holds now (a resident
// table is read in place), painted into the program's shade cells and drawn; a
// row whose skip option is set is neither painted nor drawn. The caller hides
// the cursor.
void derive_shades(uint8_t a);

}  // namespace colours
