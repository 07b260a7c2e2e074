#include "smooth/reference/line_runs.h"

#include "smooth/plane_mask.h"

namespace smooth {

Run row_run(const PassInput& in, int16_t y, int16_t x) {
    const uint8_t* region = in.region;
    const int right = in.box.right;
    const int bit = mask_pixel(region, x, y);
    const uint8_t whole = bit != 0 ? 0xff : 0x00;
    const int last_byte = right / 8;
    int end = x;
    // One pixel at a time up to a byte boundary.
    while (end < right && end % 8 != 0 && mask_pixel(region, end, y) == bit)
        ++end;
    // Whole bytes of the run's value, while the byte after lies before right / 8.
    if (end % 8 == 0) {
        while (end / 8 + 1 < last_byte && region[mask_offset(end, y)] == whole)
            end += 8;
    }
    while (end < right && mask_pixel(region, end, y) == bit)
        ++end;
    return {static_cast<int16_t>(bit), static_cast<int16_t>(end - x)};
}

Run column_run(const PassInput& in, int16_t x, int16_t y) {
    const int bit = mask_pixel(in.region, x, y);
    int end = y;
    while (end < in.box.bottom && mask_pixel(in.region, x, end) == bit)
        ++end;
    return {static_cast<int16_t>(bit), static_cast<int16_t>(end - y)};
}

Run up_right_run(const PassInput& in, int16_t x, int16_t y) {
    const int bit = mask_pixel(in.region, x, y);
    int k = 0;
    while (y - k >= in.box.top && x + k < in.box.right &&
           mask_pixel(in.region, x + k, y - k) == bit) {
        ++k;
    }
    return {static_cast<int16_t>(bit), static_cast<int16_t>(k)};
}

Run up_left_run(const PassInput& in, int16_t x, int16_t y) {
    const int bit = mask_pixel(in.region, x, y);
    int k = 0;
    while (y - k >= in.box.top && x - k >= in.box.left &&
           mask_pixel(in.region, x - k, y - k) == bit) {
        ++k;
    }
    return {static_cast<int16_t>(bit), static_cast<int16_t>(k)};
}

}  // namespace smooth
