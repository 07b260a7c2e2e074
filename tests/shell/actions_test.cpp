// The actions of the program's Panel once the program has bound the ones
// that live above the panel toolkit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colours/panel_commands.h"
#include "panel/display.h"
#include "panel/drag.h"
#include "panel/program_panel.h"
#include "selection/canvas.h"
#include "settings/presets.h"
#include "settings/settings_file.h"
#include "shell/actions.h"
#include "shell/shell_fixture.h"
#include "workspace/frame_file.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace {

using panel::ButtonHandler;

// A run of `count` consecutive panel records, starting at `first`, that must all hold the same
// action.
struct Binding {
    int first;
    int count;
    ButtonHandler action;
};

const std::vector<Binding> bindings = {
    {0, 2, panel::drag_panel},
    {2, 3, panel::no_action},
    {5, 1, colours::keep_first_target},
    {6, 3, panel::no_action},
    {9, 1, workspace::save_frame},
    {10, 1, workspace::load_frame},
    {11, 1, workspace::undo_command},
    {12, 1, selection::rerun_command},
    {13, 1, selection::whole_screen_command},
    {14, 1, panel::no_action},
    {15, 1, colours::clear_or_invert_targets},
    {16, 16, colours::palette_cell_press},
    {32, 1, panel::no_action},
    {33, 16, colours::shade_cell_press},
    {49, 1, panel::no_action},
    {50, 16, colours::shade_cell_press},
    {66, 1, colours::reset_shade_rows},
    {67, 16, panel::no_action},
    {83, 1, colours::reset_counters},
    {84, 3, colours::wrap_counter},
    {87, 4, settings::on_preset_button},
    {91, 1, panel::no_action},
};

class ActionsTest : public shelltest::ShellTest {};

TEST_F(ActionsTest, EveryRecordHoldsTheActionOfItsFeature) {
    // Called directly, without running the program, so a failure here concerns the installer and
    // not the start-up.
    shell::install_program_actions();
    int next = 0;
    for (const Binding& b : bindings) {
        // `next` is the record after the previous run, so a gap or an overlap in the table stops
        // the test here.
        ASSERT_EQ(b.first, next) << "bindings must cover every record in order";
        for (int r = b.first; r < b.first + b.count; ++r) {
            EXPECT_EQ(panel::program_panel[r].action, b.action) << "record " << r;
        }
        next = b.first + b.count;
    }
    // The loop checks only records the table names; this catches a panel that has grown or shrunk
    // at its end.
    EXPECT_EQ(next, panel::program_panel_records);
}

TEST_F(ActionsTest, MainBindsTheActionsAndTheCanvasHandler) {
    shelltest::ExitState exit = run_main();
    ASSERT_EQ(exit.status, 0);
    EXPECT_EQ(panel::program_panel[panel::save_frame_button].action, &workspace::save_frame);
    EXPECT_EQ(panel::program_panel[panel::preset_buttons].action, &settings::on_preset_button);
    EXPECT_EQ(panel::canvas_handler(), &selection::on_canvas_click);
}

}  // namespace
