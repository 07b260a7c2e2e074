// The panel's place for the monitor: the platform's display hint, told when
// the panel is shown (also at a new place) and cleared when it is hidden.
// The colour cells are the program Panel's four colour rows.
#pragma once

#include "panel/button.h"

namespace panel {

void tell_panel_shown(Panel panel);
void tell_panel_hidden();

}  // namespace panel
