// Span setters along the four line directions of the edge passes.
#pragma once

#include <cstdint>

namespace smooth {

// Each sets n pixels of mask from (x, y) on along its direction; nothing for n <= 0.
void set_row_span(uint8_t* mask, int16_t x, int16_t y, int16_t n);
void set_column_span(uint8_t* mask, int16_t x, int16_t y, int16_t n);
void set_up_right_span(uint8_t* mask, int16_t x, int16_t y, int16_t n);
void set_up_left_span(uint8_t* mask, int16_t x, int16_t y, int16_t n);

}  // namespace smooth
