// Masks of colours read from the planes, and the two ways a run paints its
// marked pixels.
#pragma once

#include <cstdint>

#include "smooth/mask_words.h"
#include "smooth/planes.h"

namespace smooth {

// dest := every pixel whose colour is one of `targets` (bit c: colour c);
// returns the number of target colours, 0..16.
int16_t collect_target_colours(Planes planes, uint16_t targets, uint8_t* dest);
// dest := every pixel of colour c.
void read_colour_mask(Planes planes, uint8_t c, uint8_t* dest);
// dest := every pixel inside sel whose colour is one of `targets`; returns
// whether there is any.
bool collect_selected_colours(Planes planes, uint16_t targets, const uint8_t* sel, uint8_t* dest);

// The painting looks at the words of mask in `where` only (a run passes
// those its edge passes marked).
// Every pixel set in mask and sel changes from its colour c to cell c of the
// row (bits 0..3).
void paint_mapped(Planes planes, const uint8_t* mask, const uint8_t* sel, const uint8_t (&row)[16],
                  const MaskWords& where);
// Every pixel set in mask, sel and also takes the colour (bits 0..3).
void paint_in_colour(Planes planes, const uint8_t* mask, const uint8_t* sel, const uint8_t* also,
                     uint8_t colour, const MaskWords& where);

// Whole-mask combinations, a plane's bytes each.
void and_not_mask(uint8_t* dest, const uint8_t* other);
// The same in the words given only.
void and_not_mask(uint8_t* dest, const uint8_t* other, const MaskWords& where);

}  // namespace smooth
