#include "selection/mask_plot.h"

#include "draw/spans.h"
#include "lasso/segment.h"
#include "platform/screen.h"
#include "workspace/work_buffers.h"

namespace selection {

uint8_t* trail_mask() {
    return workspace::work.shade_block;
}

uint8_t* outline_mask() {
    return workspace::work.shade_block + workspace::mask_bytes;
}

void plot_mask(int16_t x, int16_t y, uint8_t flags) {
    const uint16_t offset = platform::pixel_byte(x, y);
    const uint8_t bit = platform::pixel_bit(x);
    if ((flags & plot_invert) != 0) {
        draw::put_byte(offset, bit, draw::colour_special);
        trail_mask()[offset] ^= bit;
    }
    if ((flags & plot_outline) != 0) outline_mask()[offset] |= bit;
    if ((flags & plot_crossing) != 0) workspace::work.sel_mask[offset] ^= bit;
}

void trace_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t flags) {
    lasso::trace_segment({x1, y1}, {x2, y2}, [flags](int16_t x, int16_t y, bool crossing) {
        plot_mask(x, y, crossing ? flags : static_cast<uint8_t>(flags & plot_visible));
    });
}

}  // namespace selection
