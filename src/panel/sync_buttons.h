// The copies the records keep of model::program_settings. The options,
// weights, shade rows and panel position live there; a record keeps its on
// bit (which the event loop and drawing read) and a shade cell of the
// program's Panel its face colour (which drawing reads). sync_buttons sets
// them from the settings, paint_cell changes one cell's colour in both.
#pragma once

#include <cstdint>

#include "panel/button.h"
#include "panel/sync_buttons.h"

namespace panel {

// The toggles' and radio members' on bits from the options and, for the
// program's Panel, the shade cells' faces from the shade rows; a flag of
// sync_none does nothing. Nothing is drawn.
constexpr int16_t sync_none = 0;
constexpr int16_t sync_from_options = 1;
void sync_buttons(Panel panel, int16_t flag);

// A colour cell of the program's Panel takes `colour`: a shade cell's colour
// is a setting, so it goes into the shade row and the face follows; any other
// cell's face is its record's own. Nothing is drawn.
void paint_cell(int16_t record, uint8_t colour);

}  // namespace panel
