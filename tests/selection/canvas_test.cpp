// The canvas commands with the panel on the screen, as the event loop calls
// them: a press on the picture, the re-run and the whole screen.
#include <gtest/gtest.h>

#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "platform/mouse.h"
#include "selection/canvas.h"
#include "selection/selection_fixture.h"
#include "workspace/work_buffers.h"

namespace {

using test::Mask;
using Rows = std::vector<std::string>;

// Runs of 4 in the target colour f over rows of colours 0..4.
const Rows staircase = {
    "ffffffffffffffff....", "ffffffffffff11111111", "ffffffff222222222222",
    "ffff3333333333333333", "44444444444444444444", "44444444444444444444",
};
// The same after a run over it: level 1 takes c + 4, level 2 c + 8.
const Rows smoothed = {
    "ffffffffffffffff....", "ffffffffffff59111111", "ffffffff6a2222222222",
    "ffff7b33333333333333", "44444444444444444444", "44444444444444444444",
};
// The staircase lies at (400, 200), a second one at (500, 300); the panel at 0, 0.
constexpr int stair_x = 400, stair_y = 200, other_x = 500, other_y = 300;

class CanvasTest : public test::SelectionTest {
  protected:
    // The script starts with the press the command is given; the picture
    // goes on the screen, then the panel over it.
    void start(const std::string& script, uint8_t lasso) {
        start_at_press(script);
        put_picture(stair_x, stair_y, staircase);
        put_picture(other_x, other_y, staircase);
        for (int c = 0; c < 16; ++c) {
            panel::paint_cell(static_cast<int16_t>(panel::shade_row_1 + c),
                              static_cast<uint8_t>((c + 4) % 16));
            panel::paint_cell(static_cast<int16_t>(panel::shade_row_2 + c),
                              static_cast<uint8_t>((c + 8) % 16));
        }
        model::program_settings.options[model::target_colours + 15] = 1;
        model::program_settings.options[model::opt_lasso] = lasso;
        model::program_settings.counters[1] = 3;
        model::program_settings.counters[2] = 2;
        model::program_settings.counters[3] = 4;
        // Drawing a toggle copies its state into its option byte.
        panel::sync_buttons(panel::program_panel, 1);
        // The save-under in the first half of shade_block, a quarter a plane.
        uint8_t* base = workspace::work.shade_block;
        const uint32_t quarter = workspace::mask_bytes / 4;
        panel::set_save_under(panel::save_under_given, base, base + quarter, base + 2 * quarter,
                              base + 3 * quarter);
        picture_ = screen();
        panel::show_panel(0, 0, panel::program_panel);
        panel_drawn_ = get_picture(0, 0, 308, 84);
        platform::mouse_cursor(1);
    }
    Rows stairs() { return get_picture(stair_x, stair_y, 20, 6); }
    Rows other_stairs() { return get_picture(other_x, other_y, 20, 6); }
    void expect_panel_back() {
        EXPECT_EQ(panel::current_panel[0].x, 0);
        EXPECT_EQ(panel::current_panel[0].y, 0);
        // Drawn again over the picture; only the re-run button may have changed.
        Rows shown = get_picture(0, 0, 308, 84);
        Rows expected = panel_drawn_;
        for (int y = 2; y < 18; ++y) {
            shown[y].replace(226, 16, 16, ' ');
            expected[y].replace(226, 16, 16, ' ');
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(cursor_visible_writes(), 0u);
        EXPECT_EQ(cursor_counter(), 0);
        EXPECT_EQ(grcg_mode(), 0);
    }
    Rows panel_drawn_;
    std::vector<uint8_t> picture_;  // the screen without the panel
};

TEST_F(CanvasTest, RightOnlyPressDoesNothing) {
    start("click right 300 300\nclick left 398 198\nclick left 421 207\n", 0);
    const std::vector<uint8_t> before = screen();
    const uint64_t polls = pc98().tally().polls;
    selection::on_canvas_click(-1, 2);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(pc98().tally().polls, polls) << "no selection started";
    EXPECT_FALSE(rerun_enabled());
}

TEST_F(CanvasTest, RectangleIsSelectedAndSmoothed) {
    start("click left 398 198\nclick left 421 207\n", 0);
    selection::on_canvas_click(-1, 1);
    EXPECT_EQ(stairs(), smoothed);
    EXPECT_EQ(other_stairs(), staircase) << "outside the rectangle";
    EXPECT_EQ(workspace::work.sel_left, 398);
    EXPECT_EQ(workspace::work.sel_bottom, 208);
    EXPECT_TRUE(rerun_enabled());
    expect_panel_back();
}

TEST_F(CanvasTest, CancelledRectangleSmoothsNothing) {
    start("click left 398 198\nclick right 421 207\n", 0);
    selection::on_canvas_click(-1, 1);
    EXPECT_EQ(stairs(), staircase);
    EXPECT_FALSE(rerun_enabled());
    expect_panel_back();
}

// Confirmed by a right click, the lasso selects without smoothing. The re-run
// shows that selection inverted until its click: right cancels, left smooths
// it.
TEST_F(CanvasTest, LassoKeptWithoutSmoothingThenReRun) {
    const test::Polygon around_stairs = {{395, 195}, {430, 195}, {430, 210}, {395, 210}};
    start(test::lasso_clicks(around_stairs) + "click right\nsnap " + snap_path("rerun") +
              "\nclick right\nclick left\n",
          1);
    selection::on_canvas_click(-1, 1);
    EXPECT_EQ(stairs(), staircase);
    EXPECT_TRUE(rerun_enabled());
    const Mask selected = selection();
    EXPECT_EQ(selected, test::box_mask(395, 195, 430, 210));
    expect_panel_back();

    selection::rerun_command(panel::rerun_button, 1);
    EXPECT_EQ(snapped("rerun"), inverted(picture_, selected));
    EXPECT_EQ(stairs(), staircase);
    expect_panel_back();

    selection::rerun_command(panel::rerun_button, 1);
    EXPECT_EQ(stairs(), smoothed);
    EXPECT_EQ(other_stairs(), staircase);
    EXPECT_EQ(selection(), selected);
    expect_panel_back();
}

// The press on the re-run button may still be held when its flash ends: that
// press is not the confirming click, so the selection stays shown until a
// click that comes after it.
TEST_F(CanvasTest, ReRunWaitsForAClickAfterTheHeldPress) {
    const test::Polygon around_stairs = {{395, 195}, {430, 195}, {430, 210}, {395, 210}};
    start(test::lasso_clicks(around_stairs) +
              "click right\nmove 234 10\ndown left\nidle 3\nup left\nsnap " + snap_path("held") +
              "\nclick right\n",
          1);
    selection::on_canvas_click(-1, 1);
    const Mask selected = selection();
    // The rest of the confirming right click, then the press on the button.
    for (int poll = 0; poll < 3; ++poll)
        platform::poll_mouse();
    ASSERT_EQ(platform::mouse_state.left, 1);

    selection::rerun_command(panel::rerun_button, 1);
    EXPECT_EQ(snapped("held"), inverted(picture_, selected));
    EXPECT_EQ(stairs(), staircase) << "the held press confirmed the re-run";
    expect_panel_back();
}

// Closed with both buttons, the right one let go first, the lasso still waits
// for its confirming click: the left button held from the close is not it.
TEST_F(CanvasTest, LassoClosedWithBothButtonsWaitsForTheConfirmingClick) {
    start("click left 395 195\nclick left 430 195\ndown both 430 210\nup right\nidle 3\nsnap " +
              snap_path("closed") + "\nup left\nclick right\n",
          1);
    selection::on_canvas_click(-1, 1);
    const Mask selected = selection();
    EXPECT_EQ(snapped("closed"), inverted(picture_, selected));
    EXPECT_EQ(stairs(), staircase) << "the held left button confirmed the lasso";
    EXPECT_EQ(platform::mouse_state.right, 1);
    expect_panel_back();
}

TEST_F(CanvasTest, LassoConfirmedByTheLeftClickIsSmoothed) {
    start(test::lasso_clicks({{395, 195}, {430, 195}, {395, 215}}) + "click left\n", 1);
    selection::on_canvas_click(-1, 1);
    EXPECT_NE(stairs(), staircase);
    EXPECT_EQ(other_stairs(), staircase);
    expect_panel_back();
}

TEST_F(CanvasTest, WholeScreenSelectsEveryPixelAndSmoothsAtOnce) {
    start("click left 5 5\n", 0);
    const uint64_t polls = pc98().tally().polls;
    selection::whole_screen_command(13, 1);
    EXPECT_EQ(selection(), Mask(test::mask_size, 0xff));
    EXPECT_EQ(workspace::work.sel_left, 0);
    EXPECT_EQ(workspace::work.sel_top, 0);
    EXPECT_EQ(workspace::work.sel_right, platform::screen_width);
    EXPECT_EQ(workspace::work.sel_bottom, platform::screen_height);
    EXPECT_EQ(stairs(), smoothed);
    EXPECT_EQ(other_stairs(), smoothed);
    EXPECT_EQ(pc98().tally().polls, polls) << "no confirmation";
    EXPECT_TRUE(rerun_enabled());
    expect_panel_back();
}

}  // namespace
