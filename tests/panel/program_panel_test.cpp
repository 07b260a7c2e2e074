// The program's Panel as the toolkit starts it: every record's place on the
// 16x16 grid and its kind, group, colours, style and state.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "panel/button.h"
#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/drag.h"
#include "panel/program_panel.h"

namespace {

using namespace panel;

// Stands for the handler a record must hold: drag for drag_panel, none for no_action.
enum class Act { none, drag };

// There is no height here, since the buttons are 16 high throughout; ink, state and the other
// fields expected to be zero are checked directly in the test.
struct Expected {
    int record;
    int16_t x;
    int16_t y;
    int16_t width;
    uint16_t kind;
    int8_t group;
    uint8_t face;
    uint16_t style;
    Act action;
};

constexpr uint16_t nr = style_no_right;

// The records listed one by one, as the layout tables give them; the four
// colour rows are added below.
const std::vector<Expected> single_records = {
    // Row 0, y 2.
    {1, 2, 2, 64, kind_plain, 0, 7, nr, Act::drag},
    {2, 66, 2, 16, kind_toggle_button, 1, 7, nr, Act::none},
    {3, 82, 2, 16, kind_toggle_button, 3, 7, nr, Act::none},
    {4, 98, 2, 16, kind_toggle_button, 2, 7, nr, Act::none},
    {5, 114, 2, 16, kind_toggle_button, 4, 7, nr, Act::none},
    {6, 130, 2, 16, kind_toggle_button, 8, 7, nr, Act::none},
    {7, 146, 2, 16, kind_toggle_button, 9, 7, nr, Act::none},
    {8, 162, 2, 16, kind_toggle_button, 26, 7, nr, Act::none},
    {9, 178, 2, 16, kind_command_button, 0, 7, nr, Act::none},
    {10, 194, 2, 16, kind_command_button, 0, 7, nr, Act::none},
    {11, 210, 2, 16, kind_command_button, 0, 7, nr, Act::none},
    {12, 226, 2, 16, kind_command_button, 0, 7, nr, Act::none},
    {13, 242, 2, 48, kind_command_button, 0, 7, nr, Act::none},
    {14, 290, 2, 16, kind_quit_button, 0, 7, nr, Act::none},
    // Column 0 of rows 1..4.
    {15, 2, 18, 16, kind_command_button, 0, 7, 0, Act::none},
    {32, 2, 34, 16, kind_toggle_button, 5, 7, nr, Act::none},
    {49, 2, 50, 16, kind_toggle_button, 6, 7, nr, Act::none},
    {66, 2, 66, 16, kind_command_button, 0, 7, 0, Act::none},
    // Counters column.
    {83, 274, 18, 16, kind_command_button, 0, 7, 0, Act::none},
    {84, 274, 34, 16, kind_number_button, 1, 7, 0, Act::none},
    {85, 274, 50, 16, kind_number_button, 2, 7, 0, Act::none},
    {86, 274, 66, 16, kind_number_button, 3, 7, 0, Act::none},
    // Presets column; the group is the slot.
    {87, 290, 18, 16, kind_command_button, 0, 7, 0, Act::none},
    {88, 290, 34, 16, kind_command_button, 1, 7, 0, Act::none},
    {89, 290, 50, 16, kind_command_button, 2, 7, 0, Act::none},
    {90, 290, 66, 16, kind_command_button, 3, 7, 0, Act::none},
};

// The 26 records listed above and four rows of 16 make the 90 that the test counts.
std::vector<Expected> all_button_records() {
    std::vector<Expected> all = single_records;
    for (int i = 0; i < 16; ++i) {
        // Column 0 of these rows is taken by records 15, 32, 49 and 66, so the colours start at x
        // 18. The last one, at 258, ends where the counters column begins, at 274.
        int16_t x = static_cast<int16_t>(18 + 16 * i);
        uint8_t colour = static_cast<uint8_t>(i);
        // Groups 10 to 25 give each colour toggle an option byte of its own; record 8 uses the
        // next one, 26.
        all.push_back({16 + i, x, 18, 16, kind_toggle_button, static_cast<int8_t>(10 + i), colour,
                       nr, Act::none});
        all.push_back({33 + i, x, 34, 16, kind_plain, 0, colour, 0, Act::none});
        all.push_back({50 + i, x, 50, 16, kind_plain, 0, colour, 0, Act::none});
        // The sixteen share group 7, so they form one radio run, and a member's place in it equals
        // its colour.
        all.push_back({67 + i, x, 66, 16, kind_radio_button, 7, colour, 0, Act::none});
    }
    return all;
}

class ProgramPanelTest : public ::testing::Test {
  protected:
    // The table is a global that can be written to, and one test spoils it on purpose, so each
    // test starts from a reset.
    void SetUp() override { reset_program_panel(); }
};

TEST_F(ProgramPanelTest, FrameRecordHoldsPositionSizeAndDragAction) {
    const Button& frame = program_panel[0];
    EXPECT_EQ(frame.x, 0);
    EXPECT_EQ(frame.y, 0);
    // The frame is the button grid with a 2-pixel margin on both sides: 2 + 19 * 16 + 2 = 308
    // across and 2 + 5 * 16 + 2 = 84 down.
    EXPECT_EQ(frame.width, 308);
    EXPECT_EQ(frame.height, 84);
    EXPECT_EQ(frame.inkColour, 15);
    EXPECT_EQ(frame.faceColour, 7);
    EXPECT_EQ(frame.kind, kind_plain);
    EXPECT_EQ(frame.action, &drag_panel);
    EXPECT_EQ(frame.style, style_no_right);
    EXPECT_EQ(frame.group, 0);
    EXPECT_EQ(frame.state, 0);
    EXPECT_EQ(frame.onFaceColour, 0);
}

TEST_F(ProgramPanelTest, EveryButtonRecordHasItsFields) {
    std::vector<Expected> all = all_button_records();
    // The exact count and the check for doubles work together: a record left out of the lists
    // shows up here, and one entered twice shows up in the loop.
    ASSERT_EQ(all.size(), 90u);
    std::array<bool, program_panel_records> seen{};
    for (const Expected& e : all) {
        SCOPED_TRACE("record " + std::to_string(e.record));
        ASSERT_FALSE(seen[e.record]) << "listed twice";
        seen[e.record] = true;
        const Button& b = program_panel[e.record];
        EXPECT_EQ(b.x, e.x);
        EXPECT_EQ(b.y, e.y);
        EXPECT_EQ(b.width, e.width);
        EXPECT_EQ(b.height, 16);
        EXPECT_EQ(b.kind, e.kind);
        EXPECT_EQ(b.group, e.group);
        EXPECT_EQ(b.faceColour, e.face);
        EXPECT_EQ(b.style, e.style);
        EXPECT_EQ(b.inkColour, 0);
        EXPECT_EQ(b.onFaceColour, 0);
        EXPECT_EQ(b.state, 0);
        EXPECT_EQ(b.spare, 0);
        EXPECT_EQ(b.sub_panel, nullptr);
        // The actions of the upper layers are bound by the program at start;
        // the toolkit's table holds a handler that does nothing there.
        EXPECT_EQ(b.action, e.action == Act::drag ? &drag_panel : &no_action);
    }
}

TEST_F(ProgramPanelTest, ButtonsCoverEveryGridCellExactlyOnceInsideTheFrame) {
    // 19 columns by 5 rows of 16x16 cells behind a 2-pixel margin.
    int owner[5][19] = {};
    for (int r = 1; r <= 90; ++r) {
        const Button& b = program_panel[r];
        // Checked before the division below, which would round a misplaced button down into a cell
        // and hide the mistake.
        ASSERT_EQ((b.x - 2) % 16, 0) << "record " << r;
        ASSERT_EQ((b.y - 2) % 16, 0) << "record " << r;
        ASSERT_GT(b.width, 0) << "record " << r;
        // A wide button claims several cells: record 13 at x 242 and 48 wide takes columns 15, 16
        // and 17.
        for (int x = b.x; x < b.x + b.width; x += 16) {
            int column = (x - 2) / 16;
            int row = (b.y - 2) / 16;
            // An assertion, not an expectation, because the column and row index the array right
            // after it.
            ASSERT_TRUE(column >= 0 && column < 19 && row >= 0 && row < 5) << "record " << r;
            EXPECT_EQ(owner[row][column], 0) << "cell " << column << "," << row << " of records "
                                             << owner[row][column] << " and " << r;
            owner[row][column] = r;
        }
    }
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 19; ++column) {
            EXPECT_NE(owner[row][column], 0) << "empty cell " << column << "," << row;
        }
    }
}

TEST_F(ProgramPanelTest, TerminatorIsTheOnlyRecordOfWidthZero) {
    // A record of width 0 marks the end of a panel's table, so the entries before it need a real
    // width or the panel would be cut short there.
    const Button& end = program_panel[91];
    EXPECT_EQ(end.x, 0);
    EXPECT_EQ(end.y, 0);
    EXPECT_EQ(end.width, 0);
    EXPECT_EQ(end.height, 0);
    EXPECT_EQ(end.kind, 0);
    EXPECT_EQ(end.style, 0);
    EXPECT_EQ(end.group, 0);
    EXPECT_EQ(end.state, 0);
    EXPECT_EQ(end.faceColour, 0);
    EXPECT_EQ(end.inkColour, 0);
    EXPECT_EQ(end.image, nullptr);
    for (int r = 0; r < 91; ++r) {
        EXPECT_NE(program_panel[r].width, 0) << "record " << r;
    }
}

// Other code and tests find buttons by these numbers, so putting a record in or taking one out
// moves the rows behind it and has to be noticed. Each row starts 17 after the one above: 16
// colours and the button in column 0 of the next row.
TEST_F(ProgramPanelTest, FixedRecordNumbersOfRowsAndButtons) {
    EXPECT_EQ(undo_button, 11);
    EXPECT_EQ(rerun_button, 12);
    EXPECT_EQ(palette_row, 16);
    EXPECT_EQ(shade_row_1, 33);
    EXPECT_EQ(shade_row_2, 50);
    EXPECT_EQ(colour_radio_row, 67);
    EXPECT_EQ(counter_buttons, 84);
    EXPECT_EQ(preset_buttons, 87);
    // The radio group is one unbroken run, framed by records of other groups.
    EXPECT_NE(program_panel[colour_radio_row - 1].kind, kind_radio_button);
    // The run covers 67 to 82, so this is record 83. A neighbour of the same kind and group would
    // lengthen the run, and one in front would also shift the place that each member stores in its
    // option.
    EXPECT_NE(program_panel[colour_radio_row + 16].kind, kind_radio_button);
}

TEST_F(ProgramPanelTest, ResetRestoresTheStartTableAndPointsCurrentPanelAtIt) {
    // One field of each sort is changed, so a reset that restores only positions or only states
    // fails.
    program_panel[0].x = 100;
    program_panel[0].y = 50;
    program_panel[rerun_button].state |= state_on;
    program_panel[rerun_button].style |= style_no_left;
    program_panel[shade_row_1 + 3].faceColour = 12;
    program_panel[palette_row].action = nullptr;
    current_panel = nullptr;

    reset_program_panel();

    EXPECT_EQ(current_panel, program_panel);
    EXPECT_EQ(program_panel[0].x, 0);
    EXPECT_EQ(program_panel[0].y, 0);
    EXPECT_EQ(program_panel[rerun_button].state, 0);
    // The plain start value is expected, so the added bit must be gone and the original one still
    // there.
    EXPECT_EQ(program_panel[rerun_button].style, style_no_right);
    // In the shade rows the start colour is the column, hence 3 for the fourth button.
    EXPECT_EQ(program_panel[shade_row_1 + 3].faceColour, 3);
    EXPECT_EQ(program_panel[palette_row].action, &no_action);
}

}  // namespace
