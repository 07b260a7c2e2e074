// Run scanners along the four line directions of the straightforward edge
// passes: each reads the region of the pass and stops at its box.
#pragma once

#include <cstdint>

#include "smooth/pass_input.h"

namespace smooth {

struct Run {
    int16_t bit = 0;
    int16_t length = 0;
};

// From (x, y) rightward, stopping before box.right; whole bytes of 00h or FFh
// are counted eight pixels at a time.
Run row_run(const PassInput& in, int16_t y, int16_t x);
// From (x, y) downward, stopping before box.bottom.
Run column_run(const PassInput& in, int16_t x, int16_t y);
// Over (x + k, y - k) while y - k >= box.top and x + k < box.right.
Run up_right_run(const PassInput& in, int16_t x, int16_t y);
// Over (x - k, y - k) while y - k >= box.top and x - k >= box.left.
Run up_left_run(const PassInput& in, int16_t x, int16_t y);

}  // namespace smooth
