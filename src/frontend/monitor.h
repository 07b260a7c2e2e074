// The monitor the program's entry attaches to the machine.
#pragma once

#include <memory>

#include "machine/machine.h"

namespace frontend {

// A window monitor when the configuration asks for one and the host has a
// display; nullptr when the machine runs headless.
std::unique_ptr<machine::Monitor> make_monitor(machine::Machine& machine);

// Whether a window can be opened: a display is set and SDL's video starts.
bool display_available();

}  // namespace frontend
