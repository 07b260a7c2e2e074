#include "panel/program_panel.h"

#include "panel/current_panel.h"

namespace panel {

// Placeholder table until the records land.
Button program_panel[program_panel_records] = {};

void no_action(int16_t, int16_t) {}

void reset_program_panel() { current_panel = program_panel; }

}  // namespace panel
