#include "workspace/select_area.h"

#include <cstring>

#include "workspace/work_buffers.h"

namespace workspace {

namespace {

void set_bounds(int16_t left, int16_t top, int16_t width, int16_t height) {
    sel_left = left;
    sel_top = top;
    sel_right = static_cast<int16_t>(left + width);
    sel_bottom = static_cast<int16_t>(top + height);
}

}  // namespace

void select_whole_screen() {
    std::memset(sel_mask, 0xff, mask_bytes);
    set_bounds(0, 0, screen_width, screen_height);
}

void select_rectangle(int16_t left, int16_t top, int16_t width, int16_t height) {
    std::memset(sel_mask, 0, mask_bytes);
    for (int y = top; y < top + height; ++y) {
        uint8_t* row = sel_mask + y * 80;
        for (int x = left; x < left + width; ++x)
            row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    set_bounds(left, top, width, height);
}

}  // namespace workspace
