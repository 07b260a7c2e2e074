#include "workspace/select_area.h"

#include "platform/screen.h"
#include "smooth/area_mask.h"
#include "workspace/work_buffers.h"

namespace workspace {

void set_selection_bounds(int16_t left, int16_t top, int16_t width, int16_t height) {
    work.sel_left = left;
    work.sel_top = top;
    work.sel_right = static_cast<int16_t>(left + width);
    work.sel_bottom = static_cast<int16_t>(top + height);
}

void select_whole_screen() {
    smooth::select_whole_mask(work.sel_mask);
    set_selection_bounds(0, 0, platform::screen_width, platform::screen_height);
}

void select_rectangle(int16_t left, int16_t top, int16_t width, int16_t height) {
    set_selection_bounds(left, top, width, height);
    smooth::select_box_mask(work.sel_mask,
                            {work.sel_left, work.sel_top, work.sel_right, work.sel_bottom});
}

}  // namespace workspace
