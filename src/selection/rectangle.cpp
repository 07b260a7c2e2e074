// The rectangle: an exclusive-or box from the press point to the mouse, the
// corner under the mouse included, fixed by the next press.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "draw/boxes.h"
#include "platform/mouse.h"
#include "selection/capture.h"
#include "selection/rectangle.h"
#include "workspace/select_area.h"
#include "workspace/work_buffers.h"

namespace selection {

namespace {

struct Box {
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 1;
    int16_t height = 1;
};

// Drawn once to show it and once more to erase it.
void invert_outline(const Box& box) {
    platform::mouse_cursor(0);
    draw::draw_box(box.left, box.top, box.width, box.height, draw::colour_special,
                   draw::box_outline);
    platform::mouse_cursor(1);
}

Box box_between(Point anchor, Point corner) {
    return {std::min(anchor.x, corner.x), std::min(anchor.y, corner.y),
            static_cast<int16_t>(std::abs(anchor.x - corner.x) + 1),
            static_cast<int16_t>(std::abs(anchor.y - corner.y) + 1)};
}

}  // namespace

void capture_rectangle() {
    std::memset(workspace::work.shade_block, 0, workspace::block_bytes);
    const Point anchor = mouse_point();
    Box box{anchor.x, anchor.y, 1, 1};
    wait_left_release();
    do {
        invert_outline(box);
        platform::wait_mouse_change();
        invert_outline(box);
        box = box_between(anchor, mouse_point());
    } while (!any_button_down());
    // A right press cancels: the previous selection stays in force.
    if (platform::mouse_state.left == 0) return;
    workspace::select_rectangle(box.left, box.top, box.width, box.height);
    enable_rerun_button();
}

}  // namespace selection
