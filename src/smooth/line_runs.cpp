/*
 * Measures and draws straight pixel runs in four directions. Each scanner takes the value of its
 * starting pixel and counts equal pixels until the value changes or the selection box ends. The
 * cursors of the passes step by the returned length, so they must start a scan inside the box,
 * where it is at least 1. The setters do not clip, so the caller keeps each span inside the mask.
 */
#include "smooth/line_runs.h"

#include "platform/screen.h"
#include "smooth/plane_mask.h"
#include "workspace/work_buffers.h"

namespace smooth {

using workspace::sel_bottom;
using workspace::sel_left;
using workspace::sel_right;
using workspace::sel_top;
using workspace::target_mask;

// The start pixel is read before any bound is tested; x at or past sel_right gives length 0.
Run row_run(int16_t y, int16_t x) {
    const int bit = mask_pixel(target_mask, x, y);
    const uint8_t whole = bit != 0 ? 0xff : 0x00;
    const int last_byte = sel_right / 8;
    int end = x;
    // One pixel at a time up to a byte boundary.
    while (end < sel_right && end % 8 != 0 && mask_pixel(target_mask, end, y) == bit)
        ++end;
    // Whole bytes of the run's value, while the byte after lies before sel_right / 8.
    if (end % 8 == 0) {
        // Stopping short of byte sel_right / 8 keeps the jumps of eight inside the box: with
        // sel_right = 45, last_byte is 5, bytes up to 3 can be taken whole, and pixels from 32 on
        // are tested singly.
        while (end / 8 + 1 < last_byte && target_mask[mask_offset(end, y)] == whole)
            end += 8;
    }
    while (end < sel_right && mask_pixel(target_mask, end, y) == bit)
        ++end;
    return {static_cast<int16_t>(bit), static_cast<int16_t>(end - x)};
}

Run column_run(int16_t x, int16_t y) {
    const int bit = mask_pixel(target_mask, x, y);
    int end = y;
    while (end < sel_bottom && mask_pixel(target_mask, x, end) == bit)
        ++end;
    return {static_cast<int16_t>(bit), static_cast<int16_t>(end - y)};
}

// Going up and right can only cross the top and right limits, so the other two are not tested.
Run up_right_run(int16_t x, int16_t y) {
    const int bit = mask_pixel(target_mask, x, y);
    int k = 0;
    while (y - k >= sel_top && x + k < sel_right && mask_pixel(target_mask, x + k, y - k) == bit) {
        ++k;
    }
    return {static_cast<int16_t>(bit), static_cast<int16_t>(k)};
}

Run up_left_run(int16_t x, int16_t y) {
    const int bit = mask_pixel(target_mask, x, y);
    int k = 0;
    while (y - k >= sel_top && x - k >= sel_left && mask_pixel(target_mask, x - k, y - k) == bit) {
        ++k;
    }
    return {static_cast<int16_t>(bit), static_cast<int16_t>(k)};
}

void set_row_span(uint8_t* mask, int16_t x, int16_t y, int16_t n) {
    if (n <= 0) return;
    uint8_t* row = mask + y * platform::row_bytes;
    int first = x;
    const int end = x + n;
    // Bits of the first byte from bit x mod 8 on, then whole bytes, then the
    // leading bits of the last byte.
    while (first < end && first % 8 != 0) {
        row[first / 8] |= mask_bit_of(first);
        ++first;
    }
    // With x = 6 and n = 12, pixels 6 and 7 are set singly, 8 to 15 as one byte, then 16 and 17
    // singly.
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
