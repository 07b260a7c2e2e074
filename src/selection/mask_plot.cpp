#include "selection/mask_plot.h"

#include <cstdlib>
#include <utility>

#include "draw/spans.h"
#include "platform/screen.h"
#include "workspace/work_buffers.h"

namespace selection {

namespace {

int32_t sign_of(int32_t value) {
    return (value > 0) - (value < 0);
}

// A difference of two coordinates made into the number of columns or rows
// spanned, with its sign.
int32_t span_of(int32_t from, int32_t to) {
    const int32_t difference = to - from;
    return difference + sign_of(difference);
}

}  // namespace

uint8_t* trail_mask() {
    return workspace::shade_block;
}

uint8_t* outline_mask() {
    return workspace::shade_block + workspace::mask_bytes;
}

void plot_mask(int16_t x, int16_t y, uint8_t flags) {
    const uint16_t offset = platform::pixel_byte(x, y);
    const uint8_t bit = platform::pixel_bit(x);
    if ((flags & plot_invert) != 0) {
        draw::put_byte(offset, bit, draw::colour_special);
        trail_mask()[offset] ^= bit;
    }
    if ((flags & plot_outline) != 0) outline_mask()[offset] |= bit;
    if ((flags & plot_crossing) != 0) workspace::sel_mask[offset] ^= bit;
}

// Each minor coordinate is computed directly, (db * i) / da truncating toward
// zero, so no error term accumulates and both directions give the same pixels.
void trace_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t flags) {
    const int32_t dx = span_of(x1, x2);
    const int32_t dy = span_of(y1, y2);
    const bool steep = std::abs(dy) > std::abs(dx);
    int32_t a1 = steep ? y1 : x1;
    int32_t b1 = steep ? x1 : y1;
    int32_t a2 = steep ? y2 : x2;
    int32_t b2 = steep ? x2 : y2;
    int32_t da = steep ? dy : dx;
    int32_t db = steep ? dx : dy;
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
        da = -da;
        db = -db;
    }
    for (int32_t i = 0; i < da; ++i) {
        const int32_t step = db * i / da;
        uint8_t f = flags;
        // A flat segment crosses a row once: at the first pixel it has there.
        if (!steep && i > 0 && step == db * (i - 1) / da) f = flags & plot_visible;
        const int32_t minor = b1 + step;
        const int32_t major = a1 + i;
        if (steep) {
            plot_mask(static_cast<int16_t>(minor), static_cast<int16_t>(major), f);
        } else {
            plot_mask(static_cast<int16_t>(major), static_cast<int16_t>(minor), f);
        }
    }
}

}  // namespace selection
