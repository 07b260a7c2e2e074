#include "panel/current_panel.h"

#include "panel/program_panel.h"

namespace panel {

// The program's Panel from the start; commands keep showing it through here.
Panel current_panel = program_panel;

}  // namespace panel
