// Looking up the handler of a record's kind in the kind-handler table.
#pragma once

#include <cstdint>

#include "panel/button.h"

namespace panel {

// The handler for `kind`, or nullptr for kinds the table leaves empty (6..9)
// and kinds past its end.
ButtonHandler handler_of_kind(uint16_t kind);

// The table as it starts: none, quit, sub-panel, command, toggle, radio, four
// empty entries, number, number.
void reset_kind_handlers();

// The kind handlers, as the table holds them.
void kind_none(int16_t index, int16_t buttons);
void kind_quit(int16_t index, int16_t buttons);
void kind_subpanel(int16_t index, int16_t buttons);
void kind_command(int16_t index, int16_t buttons);
void kind_toggle(int16_t index, int16_t buttons);
void kind_radio(int16_t index, int16_t buttons);
void kind_number(int16_t index, int16_t buttons);

}  // namespace panel
