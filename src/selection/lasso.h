// Capturing a lasso with the mouse.
#pragma once

#include <cstdint>

namespace selection {

void capture_lasso();

}  // namespace selection
