// The area a run smooths: the selected pixels and the box the passes scan.
#pragma once

#include <cstdint>

namespace smooth {

// Columns left .. right - 1 and rows top .. bottom - 1 (right and bottom
// exclusive), on the screen.
struct Box {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    bool empty() const { return left >= right || top >= bottom; }
};

struct Area {
    const uint8_t* mask = nullptr;  // a PlaneMask: the selected pixels
    Box box;
};

}  // namespace smooth
