// The four preset buttons.
#pragma once

#include <cstdint>

namespace settings {

void on_preset_button(int16_t index, int16_t buttons);

}  // namespace settings
