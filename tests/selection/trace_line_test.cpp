// The segment rasteriser and the three kinds of plotting it feeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

#include "selection/mask_plot.h"
#include "selection/selection_fixture.h"
#include "workspace/work_buffers.h"

namespace {

using Rows = std::vector<std::string>;
using selection::plot_crossing;
using selection::plot_invert;
using selection::plot_outline;
using test::Mask;

class TraceLineTest : public test::SelectionTest {
  protected:
    void SetUp() override {
        SelectionTest::SetUp();
        std::memset(workspace::work.shade_block, 0, workspace::block_bytes);
        std::memset(workspace::work.sel_mask, 0, workspace::mask_bytes);
    }
    // The outline and crossing pixels of one segment, from a clean start.
    void trace(int x1, int y1, int x2, int y2) {
        std::memset(workspace::work.shade_block, 0, workspace::block_bytes);
        std::memset(workspace::work.sel_mask, 0, workspace::mask_bytes);
        selection::trace_line(static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                              static_cast<int16_t>(x2), static_cast<int16_t>(y2),
                              plot_outline | plot_crossing);
    }
};

TEST_F(TraceLineTest, SegmentsOfEachSlope) {
    struct Ends {
        int x1, y1, x2, y2;
    };
    struct Case {
        const char* name;
        Ends ends;
        // Both pictures start at pixel (0, 0), and the size of the outline picture also sets how
        // much of the crossings is compared.
        Rows outline;
        Rows crossings;
    };
    // In the flat case (2, 1) to (9, 4) covers 8 columns in 4 rows, so each row gets two: columns
    // 2 and 3 in row 1, up to 8 and 9 in row 4. The crossings are the left one of each pair: 2, 4,
    // 6 and 8. In the last case 4 columns share 3 rows, so one row has to hold two pixels.
    const Case cases[] = {
        {"flat: two pixels a row, the first one crosses",
         {2, 1, 9, 4},
         {"..........", "..##......", "....##....", "......##..", "........##"},
         {"..........", "..#.......", "....#.....", "......#...", "........#."}},
        {"steep: one pixel a row, each crosses",
         {1, 0, 3, 6},
         {".#..", ".#..", ".#..", "..#.", "..#.", "...#", "...#"},
         {".#..", ".#..", ".#..", "..#.", "..#.", "...#", "...#"}},
        {"horizontal, traced leftwards: only the leftmost pixel crosses",
         {9, 2, 3, 2},
         {"..........", "..........", "...#######"},
         {"..........", "..........", "...#......"}},
        {"vertical", {1, 3, 1, 0}, {".#", ".#", ".#", ".#"}, {".#", ".#", ".#", ".#"}},
        {"diagonal: one pixel a row",
         {0, 0, 3, 3},
         {"#...", ".#..", "..#.", "...#"},
         {"#...", ".#..", "..#.", "...#"}},
        {"one pixel wider than high: the end rows cross at their first pixel",
         {0, 0, 3, 2},
         {"##..", "..#.", "...#"},
         {"#...", "..#.", "...#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = static_cast<int>(c.outline[0].size());
        const int height = static_cast<int>(c.outline.size());
        const auto [x1, y1, x2, y2] = c.ends;
        trace(x1, y1, x2, y2);
        EXPECT_EQ(test::mask_rows(outline(), 0, 0, width, height), c.outline);
        EXPECT_EQ(test::mask_rows(selection(), 0, 0, width, height), c.crossings);
        // Both directions must agree pixel for pixel, or a line drawn from one end and inverted
        // again from the other would leave pixels behind.
        trace(x2, y2, x1, y1);
        EXPECT_EQ(test::mask_rows(outline(), 0, 0, width, height), c.outline) << "reversed";
        EXPECT_EQ(test::mask_rows(selection(), 0, 0, width, height), c.crossings) << "reversed";
        // Nothing outside the box of the ends.
        const Mask shown = outline();
        int total = 0;
        for (int y = 0; y <= test::last_y; ++y)
            for (int x = 0; x <= test::last_x; ++x)
                total += test::mask_pixel(shown, x, y);
        int in_box = 0;
        for (const std::string& row : c.outline)
            in_box += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        // The pictures above already matched inside the box, so an equal total over the whole
        // screen means no outline pixel lies elsewhere.
        EXPECT_EQ(total, in_box);
    }
}

TEST_F(TraceLineTest, CoincidingEndsPlotNothing) {
    put_busy_picture();
    const std::vector<uint8_t> before = screen();
    selection::trace_line(100, 100, 100, 100, plot_invert | plot_outline | plot_crossing);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(selection(), Mask(test::mask_size, 0));
    EXPECT_EQ(outline(), Mask(test::mask_size, 0));
}

// Any segment, either way round: its ends are drawn, the pixels are the same
// both ways, and every row it spans has exactly one crossing. The long ones
// overflow 16-bit products.
TEST_F(TraceLineTest, EveryRowOfAnySegmentCrossesOnce) {
    // The fixed seed repeats the same segments on every run with a given standard library. Another
    // library may draw others, since the distribution's algorithm is left to the implementation.
    std::mt19937 random(98);
    std::uniform_int_distribution<int> column(0, test::last_x);
    std::uniform_int_distribution<int> row(0, test::last_y);
    // The extremes come first: both screen diagonals, the full width within two rows, the full
    // height within two columns, and a full horizontal row. On the diagonals 639 * 399 = 254961,
    // far beyond 16 bits.
    std::vector<std::array<int, 4>> segments = {{0, 0, test::last_x, test::last_y},
                                                {0, test::last_y, test::last_x, 0},
                                                {test::last_x, 0, 0, 1},
                                                {5, 0, 6, test::last_y},
                                                {0, 200, test::last_x, 200}};
    for (int i = 0; i < 60; ++i)
        segments.push_back({column(random), row(random), column(random), row(random)});
    // Segments in this list need two different ends: coinciding ones plot nothing and would fail
    // the checks on the ends and on the crossings.
    for (const auto& [x1, y1, x2, y2] : segments) {
        SCOPED_TRACE(std::to_string(x1) + "," + std::to_string(y1) + " to " + std::to_string(x2) +
                     "," + std::to_string(y2));
        trace(x1, y1, x2, y2);
        const Mask forward_outline = outline();
        const Mask forward_crossings = selection();
        EXPECT_TRUE(test::mask_pixel(forward_outline, x1, y1));
        EXPECT_TRUE(test::mask_pixel(forward_outline, x2, y2));
        for (int y = 0; y <= test::last_y; ++y) {
            int crossings = 0;
            for (int x = 0; x <= test::last_x; ++x)
                crossings += test::mask_pixel(forward_crossings, x, y);
            // A horizontal segment spans a single row, so it too must give exactly one crossing,
            // however many pixels it draws.
            const bool spanned = std::min(y1, y2) <= y && y <= std::max(y1, y2);
            // A fatal check, so a broken segment stops the test at its first wrong row instead of
            // reporting up to 400 of them.
            ASSERT_EQ(crossings, spanned ? 1 : 0) << "row " << y;
        }
        trace(x2, y2, x1, y1);
        EXPECT_EQ(outline(), forward_outline);
        EXPECT_EQ(selection(), forward_crossings);
    }
}

TEST_F(TraceLineTest, PlotFlagsInvertTheScreenAndMarkTheMasks) {
    put_picture(8, 3, {"5a"});
    const uint16_t pixel_9_3 = platform::pixel_byte(9, 3);  // bit 40h
    selection::plot_mask(9, 3, plot_invert | plot_outline | plot_crossing);
    EXPECT_EQ(get_picture(8, 3, 2, 1), Rows{"55"});
    EXPECT_EQ(selection::trail_mask()[pixel_9_3], 0x40);
    EXPECT_EQ(outline()[pixel_9_3], 0x40);
    EXPECT_EQ(selection()[pixel_9_3], 0x40);
    // Inverting and crossing toggle; the outline only ever gains pixels.
    selection::plot_mask(9, 3, plot_invert | plot_outline | plot_crossing);
    EXPECT_EQ(get_picture(8, 3, 2, 1), Rows{"5a"});
    EXPECT_EQ(selection::trail_mask()[pixel_9_3], 0x00);
    EXPECT_EQ(outline()[pixel_9_3], 0x40);
    EXPECT_EQ(selection()[pixel_9_3], 0x00);
}

// A rubber line drawn and erased leaves the picture and the trail as they were.
TEST_F(TraceLineTest, InvertedLineDrawnTwiceLeavesNoTrace) {
    put_busy_picture();
    const std::vector<uint8_t> before = screen();
    selection::trace_line(3, 390, 600, 7, plot_invert);
    const Mask trail(selection::trail_mask(), selection::trail_mask() + test::mask_size);
    EXPECT_EQ(screen(), inverted(before, trail));
    EXPECT_EQ(trail, traced_edges({{3, 390}, {600, 7}}));
    selection::trace_line(600, 7, 3, 390, plot_invert);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(Mask(selection::trail_mask(), selection::trail_mask() + test::mask_size),
              Mask(test::mask_size, 0));
    EXPECT_EQ(cursor_visible_writes(), 0u);
}

}  // namespace
