// The monitor alone: the machine's picture with its palette in a window,
// as a PC-98 screen keeps showing what the last program left on it, until
// the window is closed or Esc is pressed. What other programs change in the
// machine's state meanwhile is shown as it comes.
#pragma once

#include <string>

#include "machine/pc98.h"

namespace frontend {

// Shows the picture until the window is closed; false, with SDL's reason
// in `why`, when no window can be opened, or when the display is lost. The
// window takes the machine's monitor scale and aspect.
bool view_screen(machine::Machine& machine, std::string& why);

}  // namespace frontend
