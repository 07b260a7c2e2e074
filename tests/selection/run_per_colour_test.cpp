// The per-colour form, the mended rest of level 2, and the engine values a
// damaged settings file could give.
#include <gtest/gtest.h>

#include <ostream>

#include "model/settings.h"
#include "selection/run_fixture.h"
#include "selection/smoothing_run.h"
#include "smooth/engine_values.h"
#include "workspace/select_area.h"
#include "workspace/work_buffers.h"

namespace {

using Rows = std::vector<std::string>;
using model::opt_per_colour;
using model::opt_round;
using model::opt_skip_shade_1;
using model::opt_skip_shade_2;

// A staircase of colour 5 on target colour f.
const Rows staircase_of_5 = {
    "5555555555555555ffff", "555555555555ffffffff", "55555555ffffffffffff",
    "5555ffffffffffffffff", "ffffffffffffffffffff", "ffffffffffffffffffff",
};

class PerColourRunTest : public test::RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        // shade_row_1 cell c is c + 4, shade_row_2 cell c is c + 8.
        set_shade_rows([](int c) { return (c + 4) % 16; }, [](int c) { return (c + 8) % 16; });
        set_targets({15});
        set_weights(3, 2, 4);
        set_option(opt_per_colour, 1);
    }
};

class PerColourSkipTest : public PerColourRunTest,
                          public ::testing::WithParamInterface<test::SkipCase> {};

// Nearest the step shade_row_2[5] = d, beyond it shade_row_1[5] = 9: the rows
// in the opposite order to the combined run.
TEST_P(PerColourSkipTest, TargetPixelsBesideTheColourRegionTakeItsShades) {
    put_picture(0, 0, staircase_of_5);
    workspace::select_rectangle(0, 0, 20, 6);
    set_option(opt_skip_shade_1, GetParam().skip_1);
    set_option(opt_skip_shade_2, GetParam().skip_2);
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 1, 20, 3), GetParam().rows_1_to_3) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Skips, PerColourSkipTest,
    ::testing::Values(
        test::SkipCase{"neither",
                       0,
                       0,
                       {"555555555555d9ffffff", "55555555d9ffffffffff", "5555d9ffffffffffffff"}},
        test::SkipCase{"skip shade 2: level 1 from shade_row_1",
                       0,
                       1,
                       {"5555555555559fffffff", "555555559fffffffffff", "55559fffffffffffffff"}},
        test::SkipCase{"skip shade 1: level 1 from shade_row_2",
                       1,
                       0,
                       {"555555555555dfffffff", "55555555dfffffffffff", "5555dfffffffffffffff"}},
        test::SkipCase{"both",
                       1,
                       1,
                       {"555555555555ffffffff", "55555555ffffffffffff", "5555ffffffffffffffff"}}));

TEST_F(PerColourRunTest, AllSixteenTargetsPaintNothing) {
    put_picture(0, 0, staircase_of_5);
    workspace::select_rectangle(0, 0, 20, 6);
    set_targets({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 0, 20, 6), staircase_of_5);
}

TEST_F(PerColourRunTest, PixelBesideTwoColoursEndsWithTheHigherColoursPaint) {
    // (4, 1) is marked for colour 3 (the step under row 0) and for colour 9
    // (the step over row 2): it ends with colour 9's level-1 shade, 9 + 8 = 1.
    const Rows picture = {"33333333", "3333f999", "99999999"};
    put_picture(0, 0, picture);
    workspace::select_rectangle(0, 0, 8, 3);
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 0, 8, 3), (Rows{"33333333", "33331999", "99999999"}));
    // Without colour 9's region the same pixel takes colour 3's shade, 3 + 8 = b.
    put_picture(0, 0, {"33333333", "3333f000", "00000000"});
    set_targets({15});
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 1, 8, 1), Rows{"3333b..."});
}

TEST_F(PerColourRunTest, RegionIsNotLimitedToTheSelectionButPaintingIs) {
    // The selection leaves out column 12 of row 0, which is colour 5: it still
    // counts as region, so row 1's step stays h = 4; but (13, 1), the level-2
    // pixel, is left out of the selection too and keeps its colour.
    put_picture(0, 0, staircase_of_5);
    workspace::select_rectangle(0, 0, 20, 6);
    uint8_t* sel = workspace::work.sel_mask;
    sel[0 * 80 + 12 / 8] &= static_cast<uint8_t>(~(0x80 >> (12 % 8)));
    sel[1 * 80 + 13 / 8] &= static_cast<uint8_t>(~(0x80 >> (13 % 8)));
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 1, 20, 1), Rows{"555555555555dfffffff"});
}

// Weights 3, 0, 4 with opt_round on: a step of 4 gives L1 = (24 / 7 + 1) / 2 =
// 2 and L2 = 12 / 7 = 1, so level 1 reaches past level 2. Both level-1 pixels
// keep their level-1 shade; an exclusive-or of the masks would paint the
// second one again.
TEST_F(PerColourRunTest, LevelOneLongerThanLevelTwoIsPaintedOnce) {
    put_picture(0, 0, staircase_of_5);
    workspace::select_rectangle(0, 0, 20, 6);
    set_weights(3, 0, 4);
    set_option(opt_round, 1);
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 1, 20, 3),
              (Rows{"555555555555ddffffff", "55555555ddffffffffff", "5555ddffffffffffffff"}));
}

struct ReplacementCase {
    uint8_t round;
    uint8_t no_minimum;
    const char* row_1;
};

void PrintTo(const ReplacementCase& c, std::ostream* os) {
    *os << "round " << int(c.round) << ", no minimum " << int(c.no_minimum);
}

class PerColourReplacementTest : public PerColourRunTest,
                                 public ::testing::WithParamInterface<ReplacementCase> {};

// A one-pixel target gap inside colour 5: h = 1 along its row and its column,
// so with weights 3, 2, 4 both lengths are 0 and only the replacements mark
// it. The per-colour form replaces L1 = 0 by 1 when opt_round is 0, the
// opposite of the combined form.
TEST_P(PerColourReplacementTest, LengthsOfZeroAreReplacedByThePerColourRule) {
    put_picture(0, 0, {"55555555", "5555f555", "55555555"});
    workspace::select_rectangle(0, 0, 8, 3);
    set_option(opt_round, GetParam().round);
    set_option(model::opt_no_minimum, GetParam().no_minimum);
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 0, 8, 3), (Rows{"55555555", GetParam().row_1, "55555555"}));
}

INSTANTIATE_TEST_SUITE_P(Options, PerColourReplacementTest,
                         ::testing::Values(
                             // level1_min 1: level 1, shade_row_2[5] = d.
                             ReplacementCase{0, 0, "5555d555"},
                             // level1_min 0, min_term 1: only level 2, shade_row_1[5] = 9.
                             ReplacementCase{1, 0, "55559555"},
                             // min_term 0: no replacement at all.
                             ReplacementCase{0, 1, "5555f555"}, ReplacementCase{1, 1, "5555f555"}));

class CombinedEngineTest : public test::RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        set_shade_rows([](int c) { return (c + 4) % 16; }, [](int c) { return (c + 8) % 16; });
        set_targets({15});
        put_picture(0, 0,
                    {"ffffffffffffffff....", "ffffffffffff11111111", "ffffffff222222222222",
                     "ffff3333333333333333"});
        workspace::select_rectangle(0, 0, 20, 4);
    }
};

TEST_F(CombinedEngineTest, LevelOneLongerThanLevelTwoKeepsItsShade) {
    set_weights(3, 0, 4);
    model::program_settings.options[opt_round] = 1;
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 1, 20, 3),
              (Rows{"ffffffffffff55111111", "ffffffff662222222222", "ffff7733333333333333"}));
}

struct ClampCase {
    const char* name;
    int16_t c1, c2, c3;
    uint8_t round;
    Rows rows_1_to_3;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

class EngineClampTest : public CombinedEngineTest,
                        public ::testing::WithParamInterface<ClampCase> {};

// Counters outside 0..10 act as the nearest of 0 and 10, and any non-zero
// opt_round as 1; no span leaves its gap.
TEST_P(EngineClampTest, OutOfRangeValuesActAsTheirClampedValues) {
    const ClampCase& c = GetParam();
    set_weights(c.c1, c.c2, c.c3);
    model::program_settings.options[opt_round] = c.round;
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 1, 20, 3), c.rows_1_to_3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Values, EngineClampTest,
    ::testing::Values(
        // 10, 10, -15 acts as 10, 10, 0: L1 = h / 2 = 2, L2 = h = 4 (unclamped,
        // weight_total 5 would give L1 = 2h, past the gap's step).
        ClampCase{"10,10,-15",
                  10,
                  10,
                  -15,
                  0,
                  {"ffffffffffff55991111", "ffffffff66aa22222222", "ffff77bb333333333333"}},
        ClampCase{"10,10,0",
                  10,
                  10,
                  0,
                  0,
                  {"ffffffffffff55991111", "ffffffff66aa22222222", "ffff77bb333333333333"}},
        // 40, 0, 0 acts as 10, 0, 0: the whole step is level 1.
        ClampCase{"40,0,0",
                  40,
                  0,
                  0,
                  0,
                  {"ffffffffffff55551111", "ffffffff666622222222", "ffff7777333333333333"}},
        // -7, 10, 0 acts as 0, 10, 0: L1 = 0 (level1_min 0), L2 = h.
        ClampCase{"-7,10,0",
                  -7,
                  10,
                  0,
                  0,
                  {"ffffffffffff99991111", "ffffffffaaaa22222222", "ffffbbbb333333333333"}},
        // opt_round 2 acts as 1: 0, 10, 0 then gets one level-1 pixel.
        ClampCase{"round 2",
                  0,
                  10,
                  0,
                  2,
                  {"ffffffffffff59991111", "ffffffff6aaa22222222", "ffff7bbb333333333333"}}));

}  // namespace
