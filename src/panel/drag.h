// Dragging the panel by its frame.
#pragma once

#include <cstdint>

namespace panel {

// Action of the frame and the logo: moves the panel with the mouse.
void drag_panel(int16_t index, int16_t buttons);

}  // namespace panel
