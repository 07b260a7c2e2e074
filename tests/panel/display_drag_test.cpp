// drag_panel from scripted sessions: the outline stops at each screen edge,
// follows the mouse back at once, and the panel lands where it is let go.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "event_loop_fixture.h"
#include "panel/display.h"
#include "panel/drag.h"
#include "panel/event_loop.h"

namespace {

using panel::Button;
using paneltest::end_of_panel;
using paneltest::PanelTest;
using paneltest::record;

class DragTest : public PanelTest {
  protected:
    // A 100x40 frame at (100, 100) that drags, with one plain button on it.
    void make_panel() {
        records = {record(100, 100, 100, 40, panel::kind_plain, panel::drag_panel),
                   record(60, 12, 16, 16, panel::kind_plain, paneltest::record_action),
                   end_of_panel()};
    }

    void run(const std::string& script) {
        use_script(script);
        panel::set_save_under(2, buffers[0].data(), buffers[1].data(), buffers[2].data(),
                              buffers[3].data());
        fill_pattern();
        before = all_planes();
        make_panel();
        panel::run_panel(100, 100, records.data());
    }

    std::vector<uint8_t> before;
    std::array<std::array<uint8_t, 8000>, 4> buffers{};
    std::vector<Button> records;
};

struct DragCase {
    const char* name;
    std::string moves;  // script lines between the press at (110, 110) and the release
    int16_t x, y;       // where the frame lands
};

TEST_F(DragTest, OutlineStopsAtTheEdgesAndFollowsTheMouseBackAtOnce) {
    const DragCase cases[] = {
        {"released without moving", "", 100, 100},
        {"small move", "move 130 95\n", 120, 85},
        {"past the left edge, then back", "move 5 110\nmove 20 110\n", 15, 100},
        {"released past the left edge", "move 5 110\n", 0, 100},
        {"past the top edge, then back", "move 110 3\nmove 110 50\n", 100, 47},
        {"released past the top edge", "move 110 0\n", 100, 0},
        {"past the right edge, then back", "move 639 110\nmove 600 110\n", 501, 100},
        {"released past the right edge", "move 639 110\n", 540, 100},
        {"past the bottom edge, then back", "move 110 399\nmove 110 380\n", 100, 341},
        {"released past the bottom edge", "move 110 399\n", 100, 360},
        {"into the corner", "move 639 399\n", 540, 360},
        {"into the corner and out", "move 0 0\nmove 30 40\n", 30, 40},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        run("move 110 110\ndown left\n" + c.moves + "up left\n");

        EXPECT_EQ(records[0].x, c.x);
        EXPECT_EQ(records[0].y, c.y);
        // The loop ended on the Esc that follows the script; it hid the panel,
        // which restores what was under it at the new place, and the outline
        // was erased: the picture is as it was.
        EXPECT_EQ(all_planes(), before);
        EXPECT_TRUE(paneltest::calls().empty());
        EXPECT_EQ(cursor_visible_writes(), 0u);
    }
}

// The outline is an exclusive-or box at the clamped position: a snapshot taken
// while the mouse waits past the left edge shows the box's ring inverted at
// column 0 and nothing else changed.
TEST_F(DragTest, OutlineIsAnInvertedRingAtTheClampedPosition) {
    const std::string snap_path = testing::TempDir() + "drag_outline.frm";
    std::remove(snap_path.c_str());
    run("move 110 110\ndown left\nmove 5 110\nsnap " + snap_path + "\nup left\n");

    std::ifstream in(snap_path, std::ios::binary);
    const std::vector<uint8_t> snap{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(snap.size(), 128000u);
    auto colour_in = [](const std::vector<uint8_t>& planes, int stride, int x, int y) {
        int colour = 0;
        for (int p = 0; p < 4; ++p) {
            const uint8_t byte = planes[p * stride + y * 80 + x / 8];
            colour |= ((byte >> (7 - x % 8)) & 1) << p;
        }
        return colour;
    };
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool ring = (x >= 0 && x < 100 && (y == 100 || y == 139)) ||
                              ((x == 0 || x == 99) && y > 100 && y < 139);
            const int original = colour_in(before, 32768, x, y);
            const int expected = ring ? original ^ 15 : original;
            ASSERT_EQ(colour_in(snap, 32000, x, y), expected) << "at " << x << ", " << y;
        }
    }
}

// While the outline moves, the panel is hidden: the hide at the start of the
// drag and the show at the drop are the only save-under copies, so a press on
// the button after the drop reaches it at its new place.
TEST_F(DragTest, ButtonsFollowTheDroppedPanel) {
    run("move 110 110\ndown left\nmove 210 150\nup left\nclick left 270 162\n");
    ASSERT_EQ(records[0].x, 200);
    ASSERT_EQ(records[0].y, 140);
    EXPECT_EQ(paneltest::calls(), (std::vector<paneltest::Call>{{"action", 1, 1}}));
    EXPECT_EQ(all_planes(), before);
}

}  // namespace
