// The rectangle, dragged by script: the box from the press point to the
// mouse, the corner under the mouse included.
#include <gtest/gtest.h>

#include "platform/mouse.h"
#include "selection/capture.h"
#include "selection/selection_fixture.h"
#include "workspace/select_area.h"
#include "workspace/work_buffers.h"

namespace {

using test::Mask;

class RectangleTest : public test::SelectionTest {
  protected:
    void run_rectangle(const std::string& script) {
        start_at_press(script);
        put_busy_picture();
        before_ = screen();
        platform::mouse_cursor(1);  // shown, as the event loop leaves it
        selection::capture_selection(0);
    }
    void expect_selected(int left, int top, int right, int bottom) {
        EXPECT_EQ(selection(), test::box_mask(left, top, right, bottom, false));
        EXPECT_EQ(workspace::work.sel_left, left);
        EXPECT_EQ(workspace::work.sel_top, top);
        EXPECT_EQ(workspace::work.sel_right, right + 1);
        EXPECT_EQ(workspace::work.sel_bottom, bottom + 1);
    }
    void expect_screen_kept() {
        EXPECT_EQ(screen(), before_) << "the box is gone";
        EXPECT_EQ(cursor_visible_writes(), 0u);
        EXPECT_EQ(cursor_counter(), 0) << "hide and show balanced";
        EXPECT_EQ(grcg_mode(), 0);
    }
    std::vector<uint8_t> before_;
};

// Between the corners (10, 20) and (45, 33), whichever corner is pressed.
TEST_F(RectangleTest, DraggedAnyWaySelectsTheBoxBetweenTheCorners) {
    const char* const scripts[] = {
        "click left 10 20\nmove 30 25\nclick left 45 33\n",
        "click left 45 33\nmove 3 3\nclick left 10 20\n",
        "click left 10 33\nclick left 45 20\n",
        "click left 45 20\nmove 600 390\nmove 10 33\nclick left\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        run_rectangle(script);
        expect_selected(10, 20, 45, 33);
        EXPECT_EQ(platform::mouse_state.left, 1) << "the caller smooths";
        EXPECT_TRUE(rerun_enabled());
        expect_screen_kept();
    }
}

// The box shown while the mouse moves reaches the pixel under it.
TEST_F(RectangleTest, InvertedBoxIncludesThePixelUnderTheMouse) {
    run_rectangle("click left 10 20\nmove 40 30\nsnap " + snap_path("box") +
                  "\nclick left 45 33\n");
    EXPECT_EQ(snapped("box"), inverted(before_, test::box_mask(10, 20, 40, 30, true)));
    expect_screen_kept();
}

TEST_F(RectangleTest, PressAndImmediateClickSelectsOnePixel) {
    run_rectangle("click left 7 9\nclick left 7 9\n");
    expect_selected(7, 9, 7, 9);
    expect_screen_kept();
}

TEST_F(RectangleTest, CornersOnTheScreenEdges) {
    run_rectangle("click left " + std::to_string(test::last_x) + " " +
                  std::to_string(test::last_y) + "\nclick left 0 0\n");
    expect_selected(0, 0, test::last_x, test::last_y);
    expect_screen_kept();
}

// A right press ends the drag without a selection: the one before stays in
// force, and before any selection the re-run button stays disabled.
TEST_F(RectangleTest, RightPressKeepsThePreviousSelection) {
    run_rectangle("click left 30 40\nclick right 90 60\n");
    EXPECT_EQ(platform::mouse_state.left, 0);
    EXPECT_EQ(platform::mouse_state.right, 1);
    EXPECT_EQ(selection(), Mask(test::mask_size, 0));
    EXPECT_FALSE(rerun_enabled());
    expect_screen_kept();

    run_rectangle("click left 10 20\nclick left 45 33\n");
    run_rectangle("click left 30 40\nmove 100 100\nclick right 90 60\n");
    expect_selected(10, 20, 45, 33);
    EXPECT_TRUE(rerun_enabled());
    expect_screen_kept();
}

}  // namespace
