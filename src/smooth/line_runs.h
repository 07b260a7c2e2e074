// Run scanners and span setters along the four line directions of the edge
// passes. The scanners read target_mask and stop at the selection box.
#pragma once

#include <cstdint>

namespace smooth {

struct Run {
    int16_t bit = 0;
    int16_t length = 0;
};

// From (x, y) rightward, stopping before sel_right; whole bytes of 00h or FFh
// are counted eight pixels at a time.
Run row_run(int16_t y, int16_t x);
// From (x, y) downward, stopping before sel_bottom.
Run column_run(int16_t x, int16_t y);
// Over (x + k, y - k) while y - k >= sel_top and x + k < sel_right.
Run up_right_run(int16_t x, int16_t y);
// Over (x - k, y - k) while y - k >= sel_top and x - k >= sel_left.
Run up_left_run(int16_t x, int16_t y);

// Each sets n pixels of mask from (x, y) on along its direction; nothing for n <= 0.
void set_row_span(uint8_t* mask, int16_t x, int16_t y, int16_t n);
void set_column_span(uint8_t* mask, int16_t x, int16_t y, int16_t n);
void set_up_right_span(uint8_t* mask, int16_t x, int16_t y, int16_t n);
void set_up_left_span(uint8_t* mask, int16_t x, int16_t y, int16_t n);

}  // namespace smooth
