// The hosted machine's settings from the environment (config_from_environment
// is declared in machine.h).
#pragma once

#include <string>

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

}  // namespace machine
