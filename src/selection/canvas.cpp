// The commands that smooth an area: a press on the picture, the re-run on the
// last selection and the whole screen. Each hides the panel first (the masks
// share its save-under memory) and shows it again where it was.
#include "selection/canvas.h"

#include "model/settings.h"
#include "panel/button.h"
#include "panel/display.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "selection/capture.h"
#include "selection/smoothing_run.h"
#include "workspace/select_area.h"

namespace selection {

namespace {

void smooth_if_confirmed() {
    if (platform::mouse_state.left != 0) run_smoothing();
}

}  // namespace

void on_canvas_click(int16_t, int16_t buttons) {
    if ((buttons & panel::button_left) == 0) return;
    panel::hide_panel();
    capture_selection(model::program_settings.options[model::opt_lasso]);
    smooth_if_confirmed();
    panel::show_current_panel();
}

// The last selection shows inverted until a click: left smooths it again,
// right cancels. The press on the button can outlast its flash; it is not
// the click, so the click counted is the first press after every button is up.
void rerun_command(int16_t, int16_t) {
    panel::hide_panel();
    platform::open_marks();
    xor_mask_to_screen();
    wait_click_after_release();
    xor_mask_to_screen();
    platform::close_marks();
    smooth_if_confirmed();
    panel::show_current_panel();
}

void whole_screen_command(int16_t, int16_t) {
    panel::hide_panel();
    workspace::select_whole_screen();
    run_smoothing();
    enable_rerun_button();
    panel::show_current_panel();
}

}  // namespace selection
