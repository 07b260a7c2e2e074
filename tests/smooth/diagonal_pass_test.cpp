// The diagonal passes: the 45-degree example and its mirror, the narrower end
// rule at the box edge, and no replacement of a length of 0.
#include <gtest/gtest.h>

#include <ostream>

#include "smooth/mask_fixture.h"

namespace {

using Rows = std::vector<std::string>;

class DiagonalPassTest : public test::MaskTest {};

// Columns 0..5 set where x + y >= 12, columns 6..15 where x + y >= 15: a
// 45-degree edge set back by three lines from column 6 on.
Rows kinked_edge(bool mirror) {
    Rows picture(12, std::string(16, '.'));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int u = mirror ? 15 - x : x;
            if (u + y >= (u <= 5 ? 12 : 15)) picture[y][x] = '#';
        }
    }
    return picture;
}

Rows with_marks(Rows picture, bool mirror) {
    auto put = [&](int x, int y, char c) { picture[y][mirror ? 15 - x : x] = c; };
    put(6, 8, '1');
    put(7, 7, '1');
    put(8, 6, '1');
    put(9, 5, '2');
    put(10, 4, '2');
    return picture;
}

TEST_F(DiagonalPassTest, KinkedEdgeIsMarkedByTheUpRightPassOnly) {
    const Rows picture = kinked_edge(false);
    put_region(0, 0, picture);
    set_box(0, 0, 16, 12);
    set_weights({3, 2, 4, 0, 0});
    test::up_left_pass();
    EXPECT_EQ(marks(0, 0, 16, 12), picture) << "the up-left pass marks nothing here";
    test::up_right_pass();
    EXPECT_EQ(marks(0, 0, 16, 12), with_marks(picture, false));
}

TEST_F(DiagonalPassTest, MirroredKinkedEdgeIsMarkedByTheUpLeftPassOnly) {
    const Rows picture = kinked_edge(true);
    put_region(0, 0, picture);
    set_box(0, 0, 16, 12);
    set_weights({3, 2, 4, 0, 0});
    test::up_right_pass();
    EXPECT_EQ(marks(0, 0, 16, 12), picture) << "the up-right pass marks nothing here";
    test::up_left_pass();
    // (9, 8), (8, 7), (7, 6) at level 1; (6, 5), (5, 4) besides at level 2.
    const Rows expected = with_marks(picture, true);
    EXPECT_EQ(expected[8][9], '1');
    EXPECT_EQ(expected[4][5], '2');
    EXPECT_EQ(marks(0, 0, 16, 12), expected);
}

TEST_F(DiagonalPassTest, StraightDiagonalEdgeIsNotMarked) {
    Rows picture(12, std::string(16, '.'));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x + y >= 12) picture[y][x] = '#';
        }
    }
    put_region(0, 0, picture);
    set_box(0, 0, 16, 12);
    set_weights({3, 2, 4, 1, 0});
    test::up_right_pass();
    EXPECT_EQ(marks(0, 0, 16, 12), picture);
}

struct EndRuleCase {
    const char* name;
    int16_t left, top, right, bottom;
    bool handled;
};

void PrintTo(const EndRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class DiagonalEndRuleTest : public DiagonalPassTest,
                            public ::testing::WithParamInterface<EndRuleCase> {};

// A gap on an up-right line whose following set run is the single pixel N,
// with a long overhang in the line before it. In the last column or the top row
// of the box N gets no marks at the gap's end; one pixel further inside it does.
TEST_P(DiagonalEndRuleTest, GapEndBesideTheBoxEdge) {
    // The line x + y = 5 set from (0, 5) to (4, 1); N = (5, 1) on line 6.
    const Rows picture = {
        "........", "....##..", "...#....", "..#.....", ".#......",
        "#.......", "........", "........", "........",
    };
    const EndRuleCase& c = GetParam();
    put_region(0, 0, picture);
    set_box(c.left, c.top, c.right, c.bottom);
    set_weights({3, 2, 4, 0, 0});
    test::up_right_pass();
    Rows expected = picture;
    if (c.handled) {
        // Gap (0, 6)..(4, 2) of line 6, overhang 4: h = 4, L1 = 1, L2 = 2 back from E = (4, 2).
        expected[2][4] = '1';
        expected[3][3] = '2';
    }
    EXPECT_EQ(marks(0, 0, 8, 9), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, DiagonalEndRuleTest,
    ::testing::Values(EndRuleCase{"N one row below the top row", 0, 0, 8, 9, true},
                      EndRuleCase{"N in the top row", 0, 1, 8, 9, false},
                      EndRuleCase{"N one column left of the last", 0, 0, 7, 9, true},
                      EndRuleCase{"N in the last column", 0, 0, 6, 9, false}));

TEST_F(DiagonalPassTest, ShortStepsGetNoReplacementPixels) {
    // Line 6's gap from S = (3, 3) on has an after-line run of (3, 4), (4, 3):
    // overhang 1, h = 1. With weights 3, 2, 4 both lengths are 0, and the
    // diagonal passes never replace them, whatever opt_round and
    // opt_no_minimum say.
    const Rows picture = {
        "........", "........", "........", "....#...",
        "..##....", "........", "........", "........",
    };
    put_region(0, 0, picture);
    set_box(0, 0, 8, 8);
    for (const test::Weights& w : {test::Weights{3, 2, 4, 0, 0}, test::Weights{3, 2, 4, 1, 0}}) {
        clear_marks();
        set_weights(w);
        test::up_right_pass();
        EXPECT_EQ(marks(0, 0, 8, 8), picture);
    }
    // With weights 10, 0, 0: L1 = L2 = h = 1 at S.
    clear_marks();
    set_weights({10, 0, 0, 0, 0});
    test::up_right_pass();
    Rows expected = picture;
    expected[3][3] = '1';
    EXPECT_EQ(marks(0, 0, 8, 8), expected);
}

}  // namespace
