// The panel's frame, and where the settings may put it: wholly on the screen.
#pragma once

#include <cstdint>

#include "model/settings.h"

namespace model {

// The program's Panel's frame (record 0), in pixels.
constexpr int16_t panel_width = 308;
constexpr int16_t panel_height = 84;

// Only a damaged file holds a position that would put the panel off the
// planes; such a panel starts at the top left instead.
void keep_panel_on_screen(Settings& settings);

}  // namespace model
