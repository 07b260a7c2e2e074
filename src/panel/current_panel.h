// The Panel being shown and dispatched; kept while the panel is hidden so a
// command can show it again at its frame position.
#pragma once

#include "panel/button.h"

namespace panel {

extern Panel current_panel;

}  // namespace panel
