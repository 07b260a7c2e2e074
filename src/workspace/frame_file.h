// The frame file: the picture saved and loaded by the two frame buttons.
#pragma once

#include <cstdint>

namespace workspace {

void save_frame(int16_t index, int16_t buttons);
void load_frame(int16_t index, int16_t buttons);

}  // namespace workspace
