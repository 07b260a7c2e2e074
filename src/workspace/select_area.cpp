#include "workspace/select_area.h"

#include <cstring>

#include "platform/screen.h"
#include "workspace/work_buffers.h"

namespace workspace {

void set_selection_bounds(int16_t left, int16_t top, int16_t width, int16_t height) {
    work.sel_left = left;
    work.sel_top = top;
    work.sel_right = static_cast<int16_t>(left + width);
    work.sel_bottom = static_cast<int16_t>(top + height);
}

void select_whole_screen() {
    std::memset(work.sel_mask, 0xff, mask_bytes);
    set_selection_bounds(0, 0, platform::screen_width, platform::screen_height);
}

void select_rectangle(int16_t left, int16_t top, int16_t width, int16_t height) {
    std::memset(work.sel_mask, 0, mask_bytes);
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x)
            work.sel_mask[platform::pixel_byte(x, y)] |= platform::pixel_bit(x);
    }
    set_selection_bounds(left, top, width, height);
}

}  // namespace workspace
