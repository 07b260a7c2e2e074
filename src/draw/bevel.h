// The frame ring around a button, square or rounded, and the two settings
// that shape it.
#pragma once

#include <cstdint>

#include "draw/spans.h"

namespace draw {

// Bit of the style word that selects the rounded ring (the toolkit's
// style_rounded).
constexpr uint16_t bevel_rounded = 0x02;

// Number of nested rings; also the inset of text labels. 1 at start.
extern int16_t bevel_depth;
// 1: button rendering adds 16 to the bevel colours (checkerboard bevels).
extern uint8_t dark_scheme;

void set_bevel_depth(int16_t n);
// 1 if n > 0, else 0.
void set_dark_scheme(int16_t n);
// bevel_depth 1, dark_scheme 0.
void reset_bevel_settings();

// One ring on the border pixels of the rectangle, in halftone spans. Black
// bottom-right and white top-left draw it raised, the reverse sunken.
void draw_bevel(int16_t x, int16_t y, int16_t width, int16_t height, DrawColour bottom_right,
                DrawColour top_left, uint16_t style);
// bevel_depth rings, each 1 pixel inside the previous.
void draw_bevels(int16_t x, int16_t y, int16_t width, int16_t height, DrawColour bottom_right,
                 DrawColour top_left, uint16_t style);

}  // namespace draw
