// Whole runs on the screen: which pixels change, to which colour, in the two
// forms and under every row of the summary table.
#include <gtest/gtest.h>

#include <ostream>

#include "model/settings.h"
#include "platform/mouse.h"
#include "selection/run_fixture.h"
#include "selection/smoothing_run.h"
#include "workspace/select_area.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace {

using Rows = std::vector<std::string>;
using model::opt_diagonal;
using model::opt_no_minimum;
using model::opt_per_colour;
using model::opt_round;
using model::opt_skip_shade_1;
using model::opt_skip_shade_2;

// The run_staircase of runs of 4 in target colour f over rows of colours 0..4.
const Rows run_staircase = {
    "ffffffffffffffff....", "ffffffffffff11111111", "ffffffff222222222222",
    "ffff3333333333333333", "44444444444444444444", "44444444444444444444",
};

class CombinedRunTest : public test::RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        // Level-1 shade of colour c is c + 4, level-2 shade c + 8.
        set_shade_rows([](int c) { return (c + 4) % 16; }, [](int c) { return (c + 8) % 16; });
        set_targets({15});
        set_weights(3, 2, 4);
    }
};

TEST_F(CombinedRunTest, StaircaseTakesEachPixelsOwnShades) {
    put_picture(0, 0, run_staircase);
    workspace::select_rectangle(0, 0, 20, 6);
    selection::run_smoothing();
    // (12, 1), (8, 2), (4, 3) level 1: 1 -> 5, 2 -> 6, 3 -> 7; the next pixel
    // level 2: 1 -> 9, 2 -> a, 3 -> b.
    EXPECT_EQ(get_picture(0, 0, 20, 6), (Rows{
                                            "ffffffffffffffff....",
                                            "ffffffffffff59111111",
                                            "ffffffff6a2222222222",
                                            "ffff7b33333333333333",
                                            "44444444444444444444",
                                            "44444444444444444444",
                                        }));
    EXPECT_EQ(grcg_mode(), 0);
    EXPECT_EQ(cursor_visible_writes(), 0u);
}

TEST_F(CombinedRunTest, CursorIsHiddenWhileThePlanesAreReadAndPainted) {
    put_picture(0, 0, run_staircase);
    workspace::select_rectangle(0, 0, 20, 6);
    platform::mouse_cursor(1);
    const int counter_before = cursor_counter();
    selection::run_smoothing();
    EXPECT_EQ(cursor_counter(), counter_before);
    EXPECT_EQ(cursor_visible_writes(), 0u);
    EXPECT_EQ(get_picture(12, 1, 2, 1), Rows{"59"});
}

TEST_F(CombinedRunTest, WholeScreenRunMarksTheSameSteps) {
    put_picture(100, 100, {"ffffffffffffffff", "ffffffffffff", "ffffffff", "ffff"});
    workspace::select_whole_screen();
    set_option(opt_diagonal, 1);
    selection::run_smoothing();
    EXPECT_EQ(get_picture(96, 99, 24, 6), (Rows{
                                              "........................",
                                              "....ffffffffffffffff....",
                                              "....ffffffffffff48......",
                                              "....ffffffff48..........",
                                              "....ffff48..............",
                                              "........................",
                                          }));
}

class CombinedSkipTest : public CombinedRunTest,
                         public ::testing::WithParamInterface<test::SkipCase> {};

TEST_P(CombinedSkipTest, PaintsTheLevelsTheSkipsLeave) {
    put_picture(0, 0, run_staircase);
    workspace::select_rectangle(0, 0, 20, 6);
    set_option(opt_skip_shade_1, GetParam().skip_1);
    set_option(opt_skip_shade_2, GetParam().skip_2);
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 1, 20, 3), GetParam().rows_1_to_3) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Skips, CombinedSkipTest,
    ::testing::Values(
        test::SkipCase{"neither",
                       0,
                       0,
                       {"ffffffffffff59111111", "ffffffff6a2222222222", "ffff7b33333333333333"}},
        // Level 1 in shade_row_2 colours, the rest of level 2 unchanged.
        test::SkipCase{"skip shade 1",
                       1,
                       0,
                       {"ffffffffffff91111111", "ffffffffa22222222222", "ffffb333333333333333"}},
        test::SkipCase{"skip shade 2",
                       0,
                       1,
                       {"ffffffffffff51111111", "ffffffff622222222222", "ffff7333333333333333"}},
        test::SkipCase{"both",
                       1,
                       1,
                       {"ffffffffffff11111111", "ffffffff222222222222", "ffff3333333333333333"}}));

TEST_F(CombinedRunTest, BothSkipsLeaveThePictureAndTheUndoCopy) {
    put_picture(0, 0, {"1"});
    workspace::save_undo();
    put_picture(0, 0, run_staircase);
    workspace::select_rectangle(0, 0, 20, 6);
    set_option(opt_skip_shade_1, 1);
    set_option(opt_skip_shade_2, 1);
    const int counter_before = cursor_counter();
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 0, 20, 6), run_staircase);
    EXPECT_EQ(cursor_counter(), counter_before);
    workspace::swap_undo();
    EXPECT_EQ(get_picture(0, 0, 4, 1), Rows{"1..."}) << "the undo copy is the earlier picture";
}

TEST_F(CombinedRunTest, NoTargetColourPaintsNothingButReplacesTheUndoCopy) {
    put_picture(0, 0, {"1"});
    workspace::save_undo();
    put_picture(0, 0, run_staircase);
    workspace::select_rectangle(0, 0, 20, 6);
    set_targets({});
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 0, 20, 6), run_staircase);
    workspace::swap_undo();
    EXPECT_EQ(get_picture(0, 0, 20, 6), run_staircase) << "undo right after changes nothing";
}

TEST_F(CombinedRunTest, TargetPixelsOutsideTheSelectionAreBackground) {
    // The selection is the box less column 13 and less pixel (9, 2). Row 0's
    // f run is cut at column 12 for the passes, so row 1's step is h = 1 (one
    // level-2 pixel) instead of 4; (9, 2), marked at level 2, is not painted.
    put_picture(0, 0, run_staircase);
    workspace::select_rectangle(0, 0, 20, 6);
    auto unselect = [](int x, int y) {
        workspace::work.sel_mask[y * 80 + x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
    };
    for (int y = 0; y < 6; ++y)
        unselect(13, y);
    unselect(9, 2);
    selection::run_smoothing();
    EXPECT_EQ(get_picture(0, 0, 20, 6), (Rows{
                                            "ffffffffffffffff....",
                                            "ffffffffffff91111111",
                                            "ffffffff622222222222",
                                            "ffff7b33333333333333",
                                            "44444444444444444444",
                                            "44444444444444444444",
                                        }));
}

}  // namespace
