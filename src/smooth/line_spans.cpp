#include "smooth/line_spans.h"

#include "picture/screen_geometry.h"
#include "smooth/plane_mask.h"

namespace smooth {

void set_row_span(uint8_t* mask, int16_t x, int16_t y, int16_t n) {
    if (n <= 0) return;
    uint8_t* row = mask + y * picture::row_bytes;
    int first = x;
    const int end = x + n;
    // Bits of the first byte from bit x mod 8 on, then whole bytes, then the
    // leading bits of the last byte.
    while (first < end && first % 8 != 0) {
        row[first / 8] |= mask_bit_of(first);
        ++first;
    }
    while (first + 8 <= end) {
        row[first / 8] = 0xff;
        first += 8;
    }
    while (first < end) {
        row[first / 8] |= mask_bit_of(first);
        ++first;
    }
}

void set_column_span(uint8_t* mask, int16_t x, int16_t y, int16_t n) {
    for (int k = 0; k < n; ++k)
        set_mask_pixel(mask, x, y + k);
}

void set_up_right_span(uint8_t* mask, int16_t x, int16_t y, int16_t n) {
    for (int k = 0; k < n; ++k)
        set_mask_pixel(mask, x + k, y - k);
}

void set_up_left_span(uint8_t* mask, int16_t x, int16_t y, int16_t n) {
    for (int k = 0; k < n; ++k)
        set_mask_pixel(mask, x - k, y - k);
}

}  // namespace smooth
