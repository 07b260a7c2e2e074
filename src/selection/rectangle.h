// Capturing a rectangle with the mouse.
#pragma once

#include <cstdint>

namespace selection {

void capture_rectangle();

}  // namespace selection
