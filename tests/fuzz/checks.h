// The invariants the fuzz targets check on pictures and masks, byte by byte
// (a pixel-by-pixel look would cost more than the code it checks). Masks
// and shown planes are laid out as the screen: 80 bytes a row.
#pragma once

#include <cstdint>
#include <vector>

#include "fuzz/program_run.h"

namespace fuzz {

// Every pixel set in `mask` lies inside `box`.
bool mask_inside_box(const uint8_t* mask, const Box& box);
// Every pixel set in `part` is set in `whole`.
bool mask_inside_mask(const uint8_t* part, const uint8_t* whole);
// Every pixel where the two pictures differ is set in one of the masks.
bool changes_inside_masks(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                          const uint8_t* mask_1, const uint8_t* mask_2);
// The picture the targets start from outside what they paint: a pattern of
// every colour with no flat areas.
void paint_pattern(int seed);
// The box filled with `pixels`, two to a byte (high half first), repeated.
void paint_pixels(const Box& box, const uint8_t* pixels, size_t count);

}  // namespace fuzz
