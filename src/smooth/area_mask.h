// Selection masks of the simple shapes: the whole screen and a rectangle.
#pragma once

#include <cstdint>

#include "smooth/area.h"

namespace smooth {

// Every byte of the mask FFh.
void select_whole_mask(uint8_t* mask);
// The mask cleared, then the pixels of the box set (the box on the screen).
void select_box_mask(uint8_t* mask, const Box& box);

}  // namespace smooth
