// Masks of colours read through the graphic charger's compare-read, and the
// two ways a run paints its marked pixels.
#pragma once

#include <cstdint>

namespace smooth {

// dest := every pixel on the screen whose colour is a target colour; returns the
// number of target colours, 0..16. The charger is off afterwards.
int16_t collect_target_colours(uint8_t* dest);
// dest := every pixel on the screen of colour c.
void read_colour_mask(uint8_t* dest, uint8_t c);
// Every pixel set in mask and sel_mask changes from its colour c to the
// faceColour of record row_base + c of current_panel.
void paint_mapped(const uint8_t* mask, int16_t row_base);
// Every pixel set in mask, sel_mask and scratch_mask takes the faceColour of
// the record, through the charger's read-modify-write.
void paint_in_colour(const uint8_t* mask, int16_t record);

// Whole-mask combinations, a plane's bytes each.
void and_mask(uint8_t* dest, const uint8_t* other);
void and_not_mask(uint8_t* dest, const uint8_t* other);

}  // namespace smooth
