/*
 * Sets the selection, held as a mask of one bit per pixel plus a bounding box; both must change
 * together to describe the same area.
 */
#include "workspace/select_area.h"

#include <cstring>

#include "platform/screen.h"
#include "workspace/work_buffers.h"

namespace workspace {

void set_selection_bounds(int16_t left, int16_t top, int16_t width, int16_t height) {
    sel_left = left;
    sel_top = top;
    // Right and bottom are exclusive: left 10 with width 5 gives 15.
    sel_right = static_cast<int16_t>(left + width);
    sel_bottom = static_cast<int16_t>(top + height);
}

void select_whole_screen() {
    std::memset(sel_mask, 0xff, mask_bytes);
    set_selection_bounds(0, 0, platform::screen_width, platform::screen_height);
}

void select_rectangle(int16_t left, int16_t top, int16_t width, int16_t height) {
    // Clears the old selection, since the loop only sets bits.
    std::memset(sel_mask, 0, mask_bytes);
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x)
            sel_mask[platform::pixel_byte(x, y)] |= platform::pixel_bit(x);
    }
    set_selection_bounds(left, top, width, height);
}

}  // namespace workspace
