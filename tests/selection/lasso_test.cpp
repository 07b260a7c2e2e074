// The lasso, clicked out by script: the selection each polygon gives, checked
// against the polygon itself, and the screen before, during and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>

#include "platform/mouse.h"
#include "selection/capture.h"
#include "selection/selection_fixture.h"
#include "workspace/work_buffers.h"

namespace {

using test::Mask;
using test::Place;
using test::Polygon;
using Rows = std::vector<std::string>;

struct PolygonCase {
    const char* name;
    Polygon vertices;  // in click order, the press first
};

void PrintTo(const PolygonCase& c, std::ostream* os) {
    *os << c.name;
}

class LassoTest : public test::SelectionTest {
  protected:
    // Clicks the lasso out over the busy picture, snaps the screen while the
    // selection shows, then gives the closing click.
    void run_lasso(const std::string& clicks, const char* confirm = "click left\n") {
        start_at_press(clicks + "snap " + snap_path("shown") + "\n" + confirm);
        put_busy_picture();
        before_ = screen();
        platform::mouse_cursor(1);  // shown, as the event loop leaves it
        selection::capture_selection(1);
    }
    void run_lasso(const Polygon& polygon) { run_lasso(test::lasso_clicks(polygon)); }

    // The selection against the polygon: the outline it draws is selected,
    // so is every pixel whose centre lies inside, and nothing lies further
    // out than one pixel from that interior, outline aside.
    void expect_fills(const Polygon& polygon) {
        const Mask selected = selection();
        const Mask edges = traced_edges(polygon);
        EXPECT_EQ(outline(), edges) << "every segment, the closing one included, is in the outline";
        Mask interior(test::mask_size, 0);
        for (int y = 0; y <= test::last_y; ++y)
            for (int x = 0; x <= test::last_x; ++x)
                if (test::locate(polygon, x, y) == Place::inside)
                    test::set_mask_pixel(interior, x, y);
        int missing_outline = 0, missing_inside = 0, leaked = 0;
        for (int y = 0; y <= test::last_y; ++y) {
            for (int x = 0; x <= test::last_x; ++x) {
                const bool on = test::mask_pixel(selected, x, y);
                if (test::mask_pixel(edges, x, y) && !on) ++missing_outline;
                if (test::mask_pixel(interior, x, y) && !on) ++missing_inside;
                if (on && !test::mask_pixel(edges, x, y) && !near(interior, x, y)) ++leaked;
            }
        }
        EXPECT_EQ(missing_outline, 0) << "outline pixels not selected";
        EXPECT_EQ(missing_inside, 0) << "inside pixels not selected";
        EXPECT_EQ(leaked, 0) << "pixels selected away from the polygon";
    }
    static bool near(const Mask& mask, int x, int y) {
        for (int ny = std::max(0, y - 1); ny <= std::min(test::last_y, y + 1); ++ny)
            for (int nx = std::max(0, x - 1); nx <= std::min(test::last_x, x + 1); ++nx)
                if (test::mask_pixel(mask, nx, ny)) return true;
        return false;
    }
    void expect_bounds(int left, int top, int right, int bottom) {
        EXPECT_EQ(workspace::work.sel_left, left);
        EXPECT_EQ(workspace::work.sel_top, top);
        EXPECT_EQ(workspace::work.sel_right, right);
        EXPECT_EQ(workspace::work.sel_bottom, bottom);
    }
    // While waiting for the closing click the selection shows inverted and
    // no line is left; afterwards the picture is exactly as it was.
    void expect_screen_kept() {
        EXPECT_EQ(snapped("shown"), inverted(before_, selection()));
        EXPECT_EQ(screen(), before_);
        EXPECT_EQ(cursor_visible_writes(), 0u);
        EXPECT_EQ(cursor_counter(), 0) << "hide and show balanced";
        EXPECT_EQ(grcg_mode(), 0);
    }

    std::vector<uint8_t> before_;
};

class LassoPolygonTest : public LassoTest, public ::testing::WithParamInterface<PolygonCase> {};

TEST_P(LassoPolygonTest, FillsThePolygonWithoutLeaks) {
    const Polygon& polygon = GetParam().vertices;
    run_lasso(polygon);
    expect_fills(polygon);
    expect_screen_kept();
    int left = test::last_x, top = test::last_y, right = 0, bottom = 0;
    for (const auto& v : polygon) {
        left = std::min(left, v.x);
        top = std::min(top, v.y);
        right = std::max(right, v.x + 1);
        bottom = std::max(bottom, v.y + 1);
    }
    expect_bounds(left, top, right, bottom);
    EXPECT_TRUE(rerun_enabled());
    EXPECT_EQ(platform::mouse_state.left, 1) << "confirmed by the left click";
}

// Where the path starts and which way round it goes change nothing.
TEST_P(LassoPolygonTest, SameSelectionFromAnotherStartAndTheOtherWayRound) {
    const Polygon& polygon = GetParam().vertices;
    run_lasso(polygon);
    const Mask first = selection();
    Polygon reversed(polygon.rbegin(), polygon.rend());
    run_lasso(reversed);
    EXPECT_EQ(selection(), first) << "the other way round";
    Polygon rotated(polygon.begin() + 1, polygon.end());
    rotated.push_back(polygon.front());
    run_lasso(rotated);
    EXPECT_EQ(selection(), first) << "from the second vertex";
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, LassoPolygonTest,
    ::testing::Values(
        PolygonCase{"triangle, horizontal bottom edge", {{50, 20}, {90, 80}, {10, 80}}},
        PolygonCase{"triangle, horizontal top edge", {{10, 20}, {90, 20}, {40, 90}}},
        PolygonCase{"flat triangle", {{5, 100}, {300, 110}, {200, 140}}},
        PolygonCase{"concave arrow head", {{20, 20}, {120, 60}, {20, 100}, {50, 60}}},
        PolygonCase{"local tops and bottoms",
                    {{10, 10}, {30, 60}, {50, 20}, {70, 60}, {90, 10}, {90, 90}, {10, 90}}},
        PolygonCase{"horizontal edge on a monotonic stretch",
                    {{10, 10}, {40, 40}, {70, 40}, {100, 70}, {10, 70}}},
        PolygonCase{"horizontal edge at a local top", {{10, 70}, {40, 20}, {70, 20}, {100, 70}}},
        PolygonCase{"one leading horizontal segment", {{20, 30}, {80, 30}, {60, 90}}},
        PolygonCase{"two leading horizontal segments",
                    {{20, 30}, {50, 30}, {80, 30}, {60, 90}, {30, 70}}},
        PolygonCase{"three leading horizontal segments",
                    {{20, 30}, {40, 30}, {60, 30}, {90, 30}, {50, 90}}},
        PolygonCase{"leading horizontal segments that turn back",
                    {{20, 30}, {90, 30}, {60, 30}, {100, 30}, {50, 5}}},
        PolygonCase{"leading horizontal segment, leaving upwards", {{20, 60}, {70, 60}, {40, 10}}},
        PolygonCase{"steps of horizontal and vertical edges",
                    {{10, 10}, {30, 10}, {30, 30}, {50, 30}, {50, 50}, {10, 50}}},
        PolygonCase{"self-crossing bow tie", {{10, 10}, {90, 60}, {90, 10}, {10, 60}}},
        PolygonCase{"thin sliver", {{0, 0}, {test::last_x, 2}, {3, 5}}},
        PolygonCase{"the whole screen",
                    {{0, 0}, {test::last_x, 0}, {test::last_x, test::last_y}, {0, test::last_y}}}),
    [](const ::testing::TestParamInfo<PolygonCase>& param) {
        std::string name = param.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST_F(LassoTest, RightPressWithoutVertexSelectsNothingInAOnePixelBox) {
    run_lasso("click left 100 50\nclick right\n");
    EXPECT_EQ(selection(), Mask(test::mask_size, 0));
    expect_bounds(100, 50, 101, 51);
    EXPECT_TRUE(rerun_enabled());
    expect_screen_kept();
}

// The crossings of the segment and of the closing segment cancel.
TEST_F(LassoTest, OneVertexSelectsExactlyTheSegment) {
    run_lasso(test::Polygon{{2, 1}, {9, 4}});
    EXPECT_EQ(test::mask_rows(selection(), 0, 0, 12, 6),
              (Rows{"............", "..##........", "....##......", "......##....", "........##..",
                    "............"}));
    EXPECT_EQ(selection(), traced_edges({{2, 1}, {9, 4}}));
    expect_bounds(2, 1, 10, 5);
    expect_screen_kept();
}

// The same polygon clicked out in other ways gives the same selection and
// the same outline, and leaves the screen as it was.
TEST_F(LassoTest, OtherWaysOfClickingTheSamePolygonSelectTheSame) {
    const Polygon polygon = {{200, 100}, {400, 150}, {250, 300}};
    run_lasso(polygon);
    const Mask plain = selection();
    struct Case {
        const char* name;
        const char* clicks;
    };
    const Case cases[] = {
        {"a left press on the anchor fixes nothing (no zero-length segment)",
         "click left 200 100\nclick left 200 100\nclick left 400 150\nclick left 400 150\n"
         "click left 250 300\nclick right\n"},
        {"rubber lines follow the mouse between the clicks and leave no trace",
         "click left 200 100\nmove 600 10\nmove 3 399\nidle 2\nmove 401 149\n"
         "click left 400 150\nmove 0 0\nmove 250 300\nidle 3\nmove 639 200\n"
         "click left 250 300\nmove 10 10\nmove 220 30\nclick right\n"},
        {"left and right together fix the last vertex and close",
         "click left 200 100\nclick left 400 150\nclick both 250 300\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run_lasso(c.clicks);
        EXPECT_EQ(selection(), plain);
        EXPECT_EQ(outline(), traced_edges(polygon));
        expect_screen_kept();
    }
}

TEST_F(LassoTest, RightClosingClickKeepsTheSelectionWithoutSmoothing) {
    const Polygon polygon = {{50, 20}, {90, 80}, {10, 80}};
    run_lasso(test::lasso_clicks(polygon), "click right\n");
    EXPECT_EQ(platform::mouse_state.left, 0);
    EXPECT_EQ(platform::mouse_state.right, 1);
    expect_fills(polygon);
    EXPECT_TRUE(rerun_enabled());
    expect_screen_kept();
}

// Vertices that never leave the start row enclose nothing: with an odd
// number of segments the row's crossings do not pair up, and only the
// outline is selected.
TEST_F(LassoTest, LassoAlongTheStartRowSelectsOnlyItsOutline) {
    for (const Polygon& polygon : {Polygon{{10, 5}, {30, 5}, {20, 5}}, Polygon{{10, 5}, {30, 5}},
                                   Polygon{{30, 5}, {10, 5}, {20, 5}, {25, 5}}}) {
        run_lasso(polygon);
        const Mask expected = test::box_mask(10, 5, 30, 5);
        EXPECT_EQ(selection(), expected);
        expect_bounds(10, 5, 31, 6);
        expect_screen_kept();
    }
}

// A mouse that answers positions off the screen: each vertex is kept on it.
TEST_F(LassoTest, PositionsOffTheScreenAreClampedToIt) {
    // The forced answers below stand in for the seven polls of "up left" and "idle 6".
    start_at_press("move 600 350\ndown left\nup left\nidle 6\nclick right\nclick left\n");
    put_busy_picture();
    before_ = screen();
    const uint16_t left_up = 0, left_down = 1;
    force_mouse_answer(3, left_up, 600, 350);
    force_mouse_answer(3, left_up, 700, 380);
    force_mouse_answer(3, left_down, 700, 380);
    force_mouse_answer(3, left_up, 700, 380);
    force_mouse_answer(3, left_up, static_cast<uint16_t>(-20), 500);
    force_mouse_answer(3, left_down, static_cast<uint16_t>(-20), 500);
    force_mouse_answer(3, left_up, static_cast<uint16_t>(-20), 500);
    platform::mouse_cursor(1);
    selection::capture_selection(1);
    const Polygon polygon = {{600, 350}, {test::last_x, 380}, {0, test::last_y}};
    expect_fills(polygon);
    expect_bounds(0, 350, platform::screen_width, platform::screen_height);
    EXPECT_EQ(screen(), before_);
}

}  // namespace
