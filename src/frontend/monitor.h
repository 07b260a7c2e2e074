// The monitor the program's entry attaches to the machine.
#pragma once

#include <memory>
#include <string>

#include "machine/machine.h"

namespace frontend {

// A window monitor when the configuration asks for one and the host has a
// display; nullptr when the machine runs headless.
std::unique_ptr<machine::Monitor> make_monitor(machine::Machine& machine);

// Whether a window can be opened: SDL's video starts on a display the
// environment names (DISPLAY, WAYLAND_DISPLAY, or the driver SDL_VIDEODRIVER
// names); never on SDL's fallbacks that show nothing. When not, `why` says
// what is missing.
bool display_available(std::string& why);

}  // namespace frontend
