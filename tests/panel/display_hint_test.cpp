// The display hint: each show of the panel tells the machine where the
// panel and its colour cells are (the cells' faces, inside their bevels),
// each hide clears it, and the planes hold the same bytes either way.
#include <gtest/gtest.h>

#include <vector>

#include "draw/bevel.h"
#include "event_loop_fixture.h"
#include "panel/display.h"
#include "panel/program_panel.h"

namespace {

using machine::HintBox;
using paneltest::PanelTest;

class DisplayHintTest : public PanelTest {};

TEST_F(DisplayHintTest, AShownProgramPanelNamesItsBoxAndItsSixtyFourColourCells) {
    panel::reset_program_panel();
    fill_pattern();
    EXPECT_FALSE(pc98().display_hint().panel_shown);
    ASSERT_EQ(panel::show_panel(100, 50, panel::program_panel), 0);
    const machine::DisplayHint& hint = pc98().display_hint();
    ASSERT_TRUE(hint.panel_shown);
    EXPECT_EQ(hint.panel, (HintBox{100, 50, 308, 84}));
    ASSERT_EQ(hint.colour_cells.size(), 64u);
    // Row after row: the palette row, both shade rows, the current colour;
    // cell i of a row at column 18 + 16 i of the panel, its face one pixel in.
    const int row_tops[] = {18, 34, 50, 66};
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(hint.colour_cells[static_cast<size_t>(row * 16 + i)],
                      (HintBox{100 + 18 + 16 * i + 1, 50 + row_tops[row] + 1, 14, 14}))
                << "row " << row << " cell " << i;
        }
    }
}

TEST_F(DisplayHintTest, AMoveTellsTheNewPlaceAndAHideClearsItWithoutTouchingThePlanes) {
    panel::reset_program_panel();
    fill_pattern();
    const std::vector<uint8_t> picture = all_planes();
    panel::show_panel(0, 0, panel::program_panel);
    const std::vector<uint8_t> shown = all_planes();
    const uint64_t generation = pc98().screen_generation();
    panel::hide_panel();
    EXPECT_FALSE(pc98().display_hint().panel_shown);
    EXPECT_GT(pc98().screen_generation(), generation);
    EXPECT_EQ(all_planes(), picture);
    panel::show_panel(332, 316, panel::program_panel);
    EXPECT_EQ(pc98().display_hint().panel, (HintBox{332, 316, 308, 84}));
    EXPECT_EQ(pc98().display_hint().colour_cells.front(), (HintBox{332 + 19, 316 + 19, 14, 14}));
    panel::hide_panel();
    panel::show_panel(0, 0, panel::program_panel);
    EXPECT_EQ(all_planes(), shown);
}

// A deeper bevel leaves a smaller face; a panel other than the program's has
// no colour cells, and a hidden record is none either.
TEST_F(DisplayHintTest, TheCellFacesFollowTheBevelDepthAndOtherPanelsHaveNoCells) {
    panel::reset_program_panel();
    draw::set_bevel_depth(2);
    panel::show_panel(0, 0, panel::program_panel);
    EXPECT_EQ(pc98().display_hint().colour_cells.front(), (HintBox{20, 20, 12, 12}));
    panel::hide_panel();
    draw::set_bevel_depth(1);
    panel::program_panel[panel::palette_row].state |= panel::state_hidden;
    panel::show_panel(0, 0, panel::program_panel);
    EXPECT_EQ(pc98().display_hint().colour_cells.size(), 63u);
    panel::hide_panel();
    std::vector<panel::Button> records = {paneltest::record(0, 0, 40, 20),
                                          paneltest::record(2, 2, 16, 16),
                                          paneltest::end_of_panel()};
    panel::show_panel(10, 10, records.data());
    EXPECT_EQ(pc98().display_hint().panel, (HintBox{10, 10, 40, 20}));
    EXPECT_TRUE(pc98().display_hint().colour_cells.empty());
}

}  // namespace
