// Bitmap blits at any pixel column: one-colour bitmaps (icons, glyphs) and
// four-plane colour bitmaps. The position is a byte offset (the plane byte of
// the top left pixel, platform::pixel_byte) and a bit column shift (x mod 8);
// bitmaps store bit 7 as the leftmost pixel.
#pragma once

#include <cstdint>

#include "draw/spans.h"

namespace draw {

// rows * bytes_per_row bytes; 1 bits take the colour (or invert for colours of
// 16 and more), 0 bits leave the screen as it is.
void blit_mono(uint16_t offset, int16_t shift, int16_t bytes_per_row, int16_t rows,
               const uint8_t* bitmap, DrawColour colour);
// Four blocks of rows * bytes_per_row bytes, planes B, R, G, I; every pixel of
// the rectangle is written, colour 0 included. The charger stays on across the
// whole loop.
void blit_colour(uint16_t offset, int16_t shift, int16_t bytes_per_row, int16_t rows,
                 const uint8_t* bitmap);

}  // namespace draw
