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

}  // namespace panel
