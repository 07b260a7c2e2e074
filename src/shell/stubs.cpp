// Placeholders until the shell lands.
#include <cstdlib>

#include "shell/fatal.h"
#include "shell/frame_path.h"
#include "shell/palette.h"
#include "shell/settings.h"

namespace shell {

// Prints nothing, but still does not return to its caller.
void fatal_error(int16_t) { std::exit(0); }
const uint8_t default_palette[palette_bytes] = {};
// Points at the zeroed table from the start, and find_resident_palette leaves it there.
const uint8_t* active_palette = default_palette;
void find_resident_palette() {}
void reset_palette() {}
char frame_path[frame_path_size] = {};
void build_frame_path() {}
void reset_frame_path() {}
Presets presets = {};
std::string settings_path;
// Gives the same empty string for every program path.
std::string make_settings_path(const char*) { return {}; }
// Leaves presets and settings_path as they are, so presets stay zeroed.
void load_settings(const char*) {}
void save_settings() {}
void install_default_settings() {}
void store_preset(int16_t) {}
void recall_preset(int16_t) {}
void sync_buttons(panel::Panel, int16_t) {}
void on_preset_button(int16_t, int16_t) {}
void reset_settings() {}

}  // namespace shell
