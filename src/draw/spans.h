// The lowest drawing layer: one masked byte on the four planes, and the
// horizontal and vertical spans built from it.
//
// Two families share the coordinates and differ in what a colour of 16 or
// more means: the plain family (put_byte, hspan, vspan) inverts the pixels on
// all four planes, the halftone family (hspan_ht, vspan_ht) paints a
// checkerboard in colour mod 16, fixed to the screen (pixels with x + y odd).
// Nothing clips: callers keep every pixel on the screen. The charger
// is off on entry and off again on return.
#pragma once

#include <cstdint>

namespace draw {

// 0..15 paints solid; 16..255 inverts (plain family) or paints a checkerboard
// in the low four bits (halftone family).
using DrawColour = uint8_t;

constexpr DrawColour colour_black = 0;
constexpr DrawColour colour_white = 15;
// Colours from here on select the family's special effect.
constexpr DrawColour colour_special = 16;

// The pixels of byte `offset` whose mask bit is 1 take the colour, or are
// inverted for colours of 16 and more.
void put_byte(uint16_t offset, uint8_t mask, DrawColour colour);

// Pixels (x .. x + length - 1, y).
void hspan(int16_t x, int16_t y, int16_t length, DrawColour colour);
// Pixels (x, y .. y + count - 1); a count of 0 or less draws nothing.
void vspan(int16_t x, int16_t y, int16_t count, DrawColour colour);

// The same pixels, the charger held for the whole span.
void hspan_ht(int16_t x, int16_t y, int16_t length, DrawColour colour);
void vspan_ht(int16_t x, int16_t y, int16_t count, DrawColour colour);

}  // namespace draw
