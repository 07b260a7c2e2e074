#include "selection/capture.h"

#include <algorithm>

#include "draw/spans.h"
#include "panel/current_panel.h"
#include "panel/program_panel.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/video.h"
#include "selection/lasso.h"
#include "selection/rectangle.h"
#include "workspace/work_buffers.h"

namespace selection {

Point mouse_point() {
    const platform::MouseState& m = platform::mouse_state;
    // The explicit int16_t is needed because the upper limit is an int and the types would not
    // deduce; x = -5 gives 0.
    return {std::clamp<int16_t>(m.x, 0, platform::screen_width - 1),
            std::clamp<int16_t>(m.y, 0, platform::screen_height - 1)};
}

bool any_button_down() {
    return platform::mouse_state.left != 0 || platform::mouse_state.right != 0;
}

void wait_left_release() {
    while (platform::mouse_state.left != 0)
        platform::poll_mouse();
}

void wait_click_after_release() {
    while (any_button_down())
        platform::poll_mouse();
    while (!any_button_down())
        platform::poll_mouse();
}

void enable_rerun_button() {
    panel::Button& rerun = panel::current_panel[panel::rerun_button];
    // Other bits stay as they were, so a repeated call changes nothing. Nothing is drawn here; the
    // canvas commands show the panel afterwards.
    rerun.state &= static_cast<uint8_t>(~panel::state_on);
    rerun.style &= static_cast<uint16_t>(~panel::style_no_left);
}

// The rubber lines or box, the lasso's segments and its selection shown
// inverted are marks on the picture until the capture returns.
void capture_selection(uint8_t lasso) {
    platform::open_marks();
    if (lasso != 0) {
        capture_lasso();
    } else {
        capture_rectangle();
    }
    platform::close_marks();
}

void xor_mask_to_screen() {
    platform::mouse_cursor(0);
    for (uint32_t k = 0; k < workspace::mask_bytes; ++k) {
        if (workspace::work.sel_mask[k] != 0) {
            draw::put_byte(static_cast<uint16_t>(k), workspace::work.sel_mask[k],
                           draw::colour_special);
        }
    }
    platform::mouse_cursor(1);
}

}  // namespace selection
