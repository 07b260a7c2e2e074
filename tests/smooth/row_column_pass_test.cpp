// The row and column passes on small pictures: the worked staircases, the box
// edges and the weights with each replacement setting.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "smooth/mask_fixture.h"

namespace {

using Rows = std::vector<std::string>;

class RowColumnPassTest : public test::MaskTest {
  protected:
    Rows run_both(const Rows& region, int16_t width, int16_t height, const test::Weights& w) {
        put_region(0, 0, region);
        set_box(0, 0, width, height);
        set_weights(w);
        test::row_pass();
        test::column_pass();
        return marks(0, 0, width, height);
    }
};

TEST_F(RowColumnPassTest, StaircaseOfFourMarksOneLevelOneAndTwoLevelTwoPixelsPerStep) {
    const Rows region = {
        "################....", "############........", "########............",
        "####................", "....................", "....................",
    };
    const Rows expected = {
        "################....", "############12......", "########12..........",
        "####12..............", "....................", "....................",
    };
    EXPECT_EQ(run_both(region, 20, 6, {3, 2, 4, 0, 0}), expected);
    clear_marks();
    // With rounding (round_term 1, level1_min 1): L1 = (2 + 1) / 2 = 1, the same marks.
    EXPECT_EQ(run_both(region, 20, 6, {3, 2, 4, 1, 0}), expected);
}

TEST_F(RowColumnPassTest, RowPassAloneAndColumnPassAloneOnTheStaircase) {
    put_region(0, 0, {"################", "############", "########", "####"});
    set_box(0, 0, 20, 6);
    set_weights({3, 2, 4, 0, 0});
    test::column_pass();
    // h = 1 at columns 4, 8, 12: L1 = 0 stays 0 (level1_min 0), L2 = 0 becomes min_term.
    EXPECT_EQ(marks(0, 0, 20, 4), (Rows{
                                      "################....",
                                      "############2.......",
                                      "########2...........",
                                      "####2...............",
                                  }));
    clear_marks();
    test::row_pass();
    EXPECT_EQ(marks(0, 0, 20, 4), (Rows{
                                      "################....",
                                      "############12......",
                                      "########12..........",
                                      "####12..............",
                                  }));
}

TEST_F(RowColumnPassTest, StaircaseOfEightWithAndWithoutRounding) {
    const Rows region = {
        "################################........", "########################................",
        "################........................", "########................................",
        "........................................",
    };
    // round_term 0: L1 = (48 / 9 + 0) / 2 = 2, L2 = 40 / 9 = 4.
    EXPECT_EQ(run_both(region, 40, 5, {3, 2, 4, 0, 0}),
              (Rows{
                  "################################........",
                  "########################1122............",
                  "################1122....................",
                  "########1122............................",
                  "........................................",
              }));
    clear_marks();
    // round_term 1: L1 = (5 + 1) / 2 = 3.
    EXPECT_EQ(run_both(region, 40, 5, {3, 2, 4, 1, 0}),
              (Rows{
                  "################################........",
                  "########################1112............",
                  "################1112....................",
                  "########1112............................",
                  "........................................",
              }));
}

TEST_F(RowColumnPassTest, MirroredStaircaseIsMarkedBackFromTheGapEnds) {
    const Rows region = {
        "....################",
        "........############",
        "............########",
        "................####",
    };
    EXPECT_EQ(run_both(region, 20, 4, {3, 2, 4, 0, 0}), (Rows{
                                                            "....################",
                                                            "......21############",
                                                            "..........21########",
                                                            "..............21####",
                                                        }));
}

TEST_F(RowColumnPassTest, GapsAtTheBoxEdgesGetNoMarksThere) {
    // Row 1's first gap begins at sel_left: marked only back from its end. Its
    // last gap runs to sel_right - 1: marked only from its start. The middle
    // gap is marked at both ends.
    put_region(0, 0, {"####################", "....####....####...."});
    set_box(0, 0, 20, 2);
    set_weights({3, 2, 4, 0, 0});
    test::row_pass();
    EXPECT_EQ(marks(0, 1, 20, 1), Rows{"..21####1221####12.."});
    clear_marks();
    // The box columns 2..17: the runs are cut at the box, so the outer gaps are
    // two pixels long and row 0's run overhangs them by 2 (L1 = 0, L2 = 1).
    set_box(2, 0, 18, 2);
    test::row_pass();
    EXPECT_EQ(marks(0, 1, 20, 1), Rows{"...2####1221####2..."});
}

struct NeighbourCase {
    Rows picture;
    int16_t top;
    int16_t bottom;
    const char* row_1;
};

void PrintTo(const NeighbourCase& c, std::ostream* os) {
    *os << "rows " << c.top << ".." << c.bottom << " give " << c.row_1;
}

class NeighbourRowTest : public RowColumnPassTest,
                         public ::testing::WithParamInterface<NeighbourCase> {};

// Row 1's gap 0..3 ends beside a run of 8 in row 0 or row 2, which counts only
// when that row is inside the box.
TEST_P(NeighbourRowTest, RowsOutsideTheBoxAreNotConsulted) {
    put_region(0, 0, GetParam().picture);
    set_box(0, GetParam().top, 8, GetParam().bottom);
    set_weights({10, 0, 0, 0, 0});
    test::row_pass();
    EXPECT_EQ(marks(0, 1, 8, 1), Rows{GetParam().row_1});
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, NeighbourRowTest,
    ::testing::Values(NeighbourCase{{"########", "....####", "........"}, 0, 3, "1111####"},
                      NeighbourCase{{"########", "....####", "........"}, 1, 3, "....####"},
                      NeighbourCase{{"........", "....####", "########"}, 0, 3, "1111####"},
                      NeighbourCase{{"........", "....####", "########"}, 0, 2, "....####"}));

TEST_F(RowColumnPassTest, OneRowAndOneColumnBoxesMarkNothing) {
    put_region(0, 0, {"##..##..", "#.#.#.#.", "##..##.."});
    set_weights({3, 2, 4, 1, 0});
    for (const auto& box :
         {std::array<int16_t, 4>{0, 1, 8, 2}, std::array<int16_t, 4>{2, 0, 3, 3}}) {
        set_box(box[0], box[1], box[2], box[3]);
        test::row_pass();
        test::column_pass();
        test::up_right_pass();
        test::up_left_pass();
        EXPECT_EQ(marks(0, 0, 8, 3), (Rows{"##..##..", "#.#.#.#.", "##..##.."}))
            << "box " << box[0] << "," << box[1] << "," << box[2] << "," << box[3];
    }
}

TEST_F(RowColumnPassTest, BothNeighboursOverhangTheLongerOneSetsTheStep) {
    // Gap 4..15 in row 1; row 0 overhangs its start by 4, row 2 by 8: h = 8,
    // L1 = (48 / 9) / 2 = 2, L2 = 40 / 9 = 4.
    put_region(0, 0, {"########", "####", "############"});
    set_box(0, 0, 16, 3);
    set_weights({3, 2, 4, 0, 0});
    test::row_pass();
    EXPECT_EQ(marks(0, 0, 16, 3),
              (Rows{"########........", "####1122........", "############...."}));
}

TEST_F(RowColumnPassTest, AStepLongerThanTheGapIsCutToTheGap) {
    // A gap of 3 under a run of 12: h = 3, with weights 10, 0, 0 the whole gap.
    put_region(0, 0, {"############", "####...#####"});
    set_box(0, 0, 12, 2);
    set_weights({10, 0, 0, 0, 0});
    test::row_pass();
    EXPECT_EQ(marks(0, 0, 12, 2), (Rows{"############", "####111#####"}));
}

struct WeightCase {
    test::Weights weights;
    const char* gap_row;  // row 1 of the picture below, after the row pass
};

void PrintTo(const WeightCase& c, std::ostream* os) {
    test::PrintTo(c.weights, os);
    *os << " give " << c.gap_row;
}

class OnePixelGapTest : public RowColumnPassTest,
                        public ::testing::WithParamInterface<WeightCase> {};

// A one-pixel gap under a long overhang: h = 1 at its start and at its end.
TEST_P(OnePixelGapTest, MarksOnlyTheReplacementPixels) {
    put_region(0, 0, {"#########", "####.####"});
    set_box(0, 0, 9, 2);
    set_weights(GetParam().weights);
    test::row_pass();
    EXPECT_EQ(marks(0, 1, 9, 1), Rows{GetParam().gap_row});
}

INSTANTIATE_TEST_SUITE_P(Weights, OnePixelGapTest,
                         ::testing::Values(
                             // 3, 2, 4: L1 = L2 = 0; min_term 1 gives the level-2 pixel,
                             // level1_min only with rounding.
                             WeightCase{{3, 2, 4, 0, 0}, "####2####"},
                             WeightCase{{3, 2, 4, 1, 0}, "####1####"},
                             WeightCase{{3, 2, 4, 0, 1}, "####.####"},
                             WeightCase{{3, 2, 4, 1, 1}, "####.####"}));

struct LongStepCase {
    test::Weights weights;
    const char* gap_row;
};

void PrintTo(const LongStepCase& c, std::ostream* os) {
    test::PrintTo(c.weights, os);
    *os << " give " << c.gap_row;
}

class WeightTableTest : public RowColumnPassTest,
                        public ::testing::WithParamInterface<LongStepCase> {};

// One step of h = 5: row 0 covers columns 0..5, row 1's gap starts at column 1.
TEST_P(WeightTableTest, MarksTheLengthsTheWeightsGive) {
    put_region(0, 0, {"######", "#"});
    set_box(0, 0, 16, 2);
    set_weights(GetParam().weights);
    test::row_pass();
    EXPECT_EQ(marks(0, 1, 16, 1), Rows{GetParam().gap_row});
}

INSTANTIATE_TEST_SUITE_P(Weights, WeightTableTest,
                         ::testing::Values(
                             // 10, 0, 0: L1 = L2 = h: everything is level 1, no rest of level 2.
                             LongStepCase{{10, 0, 0, 0, 0}, "#11111.........."},
                             LongStepCase{{10, 0, 0, 1, 1}, "#11111.........."},
                             // 0, 10, 0: L1 = 0, then level1_min; L2 = h.
                             LongStepCase{{0, 10, 0, 0, 0}, "#22222.........."},
                             LongStepCase{{0, 10, 0, 1, 0}, "#12222.........."},
                             LongStepCase{{0, 10, 0, 1, 1}, "#22222.........."},
                             // 0, 0, 10 and 0, 0, 0: only the replacement pixels.
                             LongStepCase{{0, 0, 10, 0, 0}, "#2.............."},
                             LongStepCase{{0, 0, 10, 1, 0}, "#1.............."},
                             LongStepCase{{0, 0, 10, 0, 1}, "#..............."},
                             LongStepCase{{0, 0, 0, 0, 0}, "#2.............."},
                             LongStepCase{{0, 0, 0, 1, 0}, "#1.............."},
                             LongStepCase{{0, 0, 0, 1, 1}, "#..............."}));

}  // namespace
