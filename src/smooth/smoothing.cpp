#include "smooth/smoothing.h"

#include <cstring>

#include "panel/options.h"
#include "panel/program_panel.h"
#include "platform/mouse.h"
#include "smooth/colour_masks.h"
#include "smooth/engine_values.h"
#include "smooth/word_passes.h"
#include "smooth/word_region.h"
#include "workspace/work_buffers.h"

namespace smooth {

namespace {

using panel::OptionBytes;
using workspace::shade_mask_1;
using workspace::shade_mask_2;

bool option_set(int index) {
    return OptionBytes[index] != 0;
}

void clear_shade_masks() {
    std::memset(workspace::shade_block, 0, workspace::block_bytes);
}

void mark_steps() {
    word_edge_passes(option_set(panel::opt_diagonal));
}

// The pixels of level 2 that are not level 1, so that the second painting
// looks up the colour each pixel had before the run. An exclusive-or of the
// masks would do the same only while level 1 lies inside level 2; with
// L1 > L2 (weights such as 3, 0, 4 with rounding) it would paint a level-1
// pixel a second time.
void keep_rest_of_level_2() {
    and_not_mask(shade_mask_2, shade_mask_1);
}

}  // namespace

void run_smoothing() {
    if (option_set(panel::opt_skip_shade_1) && option_set(panel::opt_skip_shade_2)) return;
    platform::mouse_cursor(0);
    workspace::save_undo();
    set_engine_values();
    if (option_set(panel::opt_per_colour)) {
        per_colour_run();
    } else {
        combined_run();
    }
    platform::mouse_cursor(1);
}

void combined_run() {
    level1_min = static_cast<int16_t>(round_term * min_term);
    if (collect_target_colours(workspace::target_mask) == 0) return;
    and_mask(workspace::target_mask, workspace::sel_mask);
    clear_shade_masks();
    mark_steps();

    if (option_set(panel::opt_skip_shade_1)) {
        paint_mapped(shade_mask_1, panel::shade_row_2);
        return;
    }
    paint_mapped(shade_mask_1, panel::shade_row_1);
    if (option_set(panel::opt_skip_shade_2)) return;
    keep_rest_of_level_2();
    paint_mapped(shade_mask_2, panel::shade_row_2);
}

void per_colour_run() {
    level1_min = static_cast<int16_t>((option_set(panel::opt_round) ? 0 : 1) * min_term);
    if (collect_target_colours(workspace::scratch_mask) == 0) return;
    for (int i = 0; i < 16; ++i) {
        if (option_set(panel::target_colours + i)) continue;
        read_colour_mask(workspace::target_mask, static_cast<uint8_t>(i));
        and_not_mask(workspace::target_mask, workspace::scratch_mask);
        clear_shade_masks();
        mark_steps();

        const auto row_1_cell = static_cast<int16_t>(panel::shade_row_1 + i);
        const auto row_2_cell = static_cast<int16_t>(panel::shade_row_2 + i);
        if (option_set(panel::opt_skip_shade_2)) {
            paint_in_colour(shade_mask_1, row_1_cell);
            continue;
        }
        paint_in_colour(shade_mask_1, row_2_cell);
        if (option_set(panel::opt_skip_shade_1)) continue;
        keep_rest_of_level_2();
        paint_in_colour(shade_mask_2, row_1_cell);
    }
}

void reset_smoothing() {
    reset_engine_values();
    reset_word_passes();
    word_region::reset();
}

}  // namespace smooth
