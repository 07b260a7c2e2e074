// The hosted machine's settings from the environment.
#pragma once

#include <string>

#include "machine/machine.h"

namespace machine {

// $PC98_STATE, else ${XDG_STATE_HOME:-$HOME/.local/state}/smooth98.
std::string state_directory_from_environment();

// The character generator's font, unifont_jp.hex in a unifont/ folder of
// the data directories ($XDG_DATA_HOME, else ~/.local/share; then each of
// $XDG_DATA_DIRS, else /usr/local/share and /usr/share), then in
// share/unifont/ of the prefix the program is installed under
// (`program_dir` is its bin/). Returns the first file found, or "" with the
// folders looked in, as "A, B or C", in `searched`.
std::string find_font_file(const std::string& program_dir, std::string& searched);

// Reads the PC98_* variables (state directory, mouse, memory, clock, script,
// report) for the interactive program and pc98vm. Throws MachineError with a
// clear reason for a bad value.
Config config_from_environment();

// Only the monitor's variables (PC98_DISPLAY, PC98_SCALE, PC98_ASPECT,
// PC98_PANEL_COLOURS) into `config`, for a program that shows the state
// without running one: no state directory is needed and the other variables
// are not looked at.
void monitor_from_environment(Config& config);

}  // namespace machine
