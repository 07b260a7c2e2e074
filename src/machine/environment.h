// The hosted machine's settings from the environment (config_from_environment
// is declared in machine.h).
#pragma once

#include <string>

namespace machine {

// $PC98_STATE, else ${XDG_STATE_HOME:-$HOME/.local/state}/smooth98.
std::string state_directory_from_environment();

}  // namespace machine
