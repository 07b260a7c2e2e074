// Filling shapes on the planes: shapes that share an edge neither overlap nor
// leave a gap, discs are symmetric, thin lines have one pixel per step, and
// slanted shapes keep their width on every row.
#include <gtest/gtest.h>

#include <vector>

#include "demo/canvas.h"
#include "picture/picture.h"

namespace {

// Each test gets its own fixture object and so starts with black planes. A test that draws several
// pictures in a loop has to clear planes_ itself between them.
class CanvasTest : public ::testing::Test {
  protected:
    int at(int x, int y) const { return canvas_.pixel(x, y); }
    // Columns of row y holding `colour`: first and count (first = -1: none).
    std::pair<int, int> run_in_row(int y, int colour) const {
        // A first column of -1 means none, since 0 is a real column. The count takes in matching
        // pixels over the full width without stopping at a gap, so it is a total and not the
        // length of the first run.
        int first = -1, count = 0;
        for (int x = 0; x < picture::width; ++x) {
            if (at(x, y) != colour) continue;
            if (first < 0) first = x;
            ++count;
        }
        return {first, count};
    }

    // Must stay declared before canvas_, which takes its data pointer: members are initialised in
    // order of declaration. Clear it with std::fill, as above all a change of size could move the
    // storage the canvas draws on.
    std::vector<uint8_t> planes_ = std::vector<uint8_t>(picture::frame_bytes, 0);
    demo::Canvas canvas_{planes_.data()};
};

TEST_F(CanvasTest, PolygonsSharingAnEdgeCoverTheirUnionOnce) {
    // A square cut along both kinds of diagonal and along a shallow slope.
    const std::vector<std::vector<demo::Point>> halves[] = {
        {{{10, 10}, {50, 10}, {50, 50}}, {{10, 10}, {50, 50}, {10, 50}}},
        {{{10, 10}, {50, 10}, {10, 50}}, {{50, 10}, {50, 50}, {10, 50}}},
        {{{10, 10}, {50, 10}, {50, 17}}, {{10, 10}, {50, 17}, {50, 50}, {10, 50}}},
    };
    for (const auto& pair : halves) {
        std::fill(planes_.begin(), planes_.end(), 0);
        // The halves get different bits so that faults can be told apart: a pixel covered twice
        // would hold 1 + 2 = 3, and one in a gap would hold 0.
        canvas_.add_bits(demo::polygon(pair[0]), 1);
        canvas_.add_bits(demo::polygon(pair[1]), 2);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                // Polygons include their left and top edges but not the right and bottom ones:
                // corners at 10 and 50 cover pixels 10 to 49. That is what lets neighbours share
                // an edge without overlap.
                const bool in_square = x >= 10 && x < 50 && y >= 10 && y < 50;
                const int colour = at(x, y);
                if (in_square) {
                    ASSERT_TRUE(colour == 1 || colour == 2) << x << "," << y << ": " << colour;
                } else {
                    ASSERT_EQ(colour, 0) << x << "," << y;
                }
            }
        }
    }
}

// The centre (100, 100) lies on the corner between pixels, not in the middle of one, so column 100
// + dx mirrors 99 - dx. Radius 5 therefore fills columns 95 to 104 of row 100, ten pixels and not
// eleven.
TEST_F(CanvasTest, ADiscIsSymmetricAndSpansTwiceItsRadius) {
    for (int radius : {1, 2, 5, 48}) {
        std::fill(planes_.begin(), planes_.end(), 0);
        canvas_.fill(demo::ellipse({100, 100}, radius, radius), 15);
        for (int dy = 0; dy < radius; ++dy) {
            for (int dx = 0; dx < radius; ++dx) {
                const int c = at(100 + dx, 100 + dy);
                ASSERT_EQ(at(99 - dx, 100 + dy), c) << radius;
                ASSERT_EQ(at(100 + dx, 99 - dy), c) << radius;
                // Swapping dx and dy checks the symmetry about the diagonal, which the two mirror
                // checks alone would not cover.
                ASSERT_EQ(at(100 + dy, 100 + dx), c) << radius;
            }
        }
        EXPECT_EQ(run_in_row(100, 15), std::make_pair(100 - radius, 2 * radius)) << radius;
        EXPECT_EQ(at(100, 100 - radius - 1), 0);
        EXPECT_EQ(at(100, 100 - radius), 15);
    }
}

TEST_F(CanvasTest, AThinLineHasOnePixelForEveryStepOfItsLongerAxis) {
    struct Line {
        demo::Point from, to;
    };
    const Line lines[] = {
        {{10, 20}, {130, 8}}, {{5, 5}, {45, 45}}, {{200, 10}, {190, 90}}, {{30, 30}, {30, 30}}};
    for (const Line& l : lines) {
        std::fill(planes_.begin(), planes_.end(), 0);
        canvas_.line(l.from, l.to, 7);
        int pixels = 0;
        for (int y = 0; y < picture::height; ++y)
            pixels += run_in_row(y, 7).second;
        const int steps = std::max(std::abs(l.to.x - l.from.x), std::abs(l.to.y - l.from.y));
        EXPECT_EQ(pixels, steps + 1);
        EXPECT_EQ(at(l.from.x, l.from.y), 7);
        EXPECT_EQ(at(l.to.x, l.to.y), 7);
    }
}

// The slant is measured from y = 80, one column for every five rows upwards. Rows 79 to 76 start
// at column 100, row 75 at 101, and row 40 at 100 + 40 / 5 = 108, each ten pixels wide.
TEST_F(CanvasTest, ASlantedBarMovesOneColumnEveryRunOfRowsAndKeepsItsWidth) {
    canvas_.fill(demo::slanted(demo::rectangle({100, 40, 110, 80}), 80, 5), 15);
    for (int y = 40; y < 80; ++y) {
        EXPECT_EQ(run_in_row(y, 15), std::make_pair(100 + (80 - y) / 5, 10)) << "row " << y;
    }
    EXPECT_EQ(run_in_row(39, 15).first, -1);
    EXPECT_EQ(run_in_row(80, 15).first, -1);
}

TEST_F(CanvasTest, ShapesPastThePicturesEdgesAreCutOff) {
    canvas_.fill(demo::ellipse({0, 0}, 20, 20), 15);
    canvas_.fill(demo::rectangle({630, 390, 700, 450}), 9);
    // Drawn in the columns from -10 to 10, of which only 0 to 10 lie in the picture, leaving
    // eleven pixels from column 0.
    canvas_.line({-10, 395}, {10, 395}, 12);
    EXPECT_EQ(at(0, 0), 15);
    EXPECT_EQ(at(639, 399), 9);
    EXPECT_EQ(run_in_row(395, 12), std::make_pair(0, 11));
}

}  // namespace
