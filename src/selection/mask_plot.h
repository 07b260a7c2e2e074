// Plotting into the selection masks and the screen while a selection is drawn,
// and the segment rasteriser the lasso is built from.
#pragma once

#include <cstdint>

namespace selection {

// plot_mask flags; any combination may be given.
constexpr uint8_t plot_invert = 1;    // invert on all four planes and toggle in trail_mask
constexpr uint8_t plot_outline = 2;   // set in outline_mask
constexpr uint8_t plot_crossing = 4;  // toggle in sel_mask
constexpr uint8_t plot_visible = plot_invert | plot_outline;

// While a lasso is drawn, the two halves of shade_block: every pixel the
// drawing has inverted on the screen, and the pixels of the fixed segments.
uint8_t* trail_mask();
uint8_t* outline_mask();

// Pixel (x, y) lies in the masks as in a plane (platform::pixel_byte and
// pixel_bit). The caller keeps it on the screen (and the cursor hidden for
// plot_invert).
void plot_mask(int16_t x, int16_t y, uint8_t flags);

// The segment from (x1, y1) to (x2, y2), both ends included, plotted with
// `flags`, except that plot_crossing goes to exactly one pixel of every row
// the segment covers (the leftmost one of a flat segment's row). The same
// pixels whichever way the segment is traced; nothing when the ends coincide.
void trace_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t flags);

}  // namespace selection
