// Presses on the palette row of the shown panel: the target selection under
// both target modes, and the shade rows derived from the palette in use at
// the moment of the press, written and drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "colours/colours_fixture.h"
#include "colours/derive_shades.h"
#include "model/settings.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "settings/palette.h"
#include "support/panel_press.h"

namespace {

using colourstest::grey_palette;
using colourstest::identity;
using colourstest::Row;
using model::program_settings;
using panel::palette_row;
using panel::shade_row_1;
using panel::shade_row_2;
using test::both;
using test::left;

// The rows of the default palette for black.
const Row black_row_1 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7};
// Cell 8 is 0 and not 8 because entries 0 and 8 are both black, and the lower index wins a tie.
const Row black_row_2 = {0, 1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15};

int16_t palette_cell(int c) {
    return static_cast<int16_t>(palette_row + c);
}

// Widens the derived bytes to the int Row that row_colours() and row_shown() return, so that the
// two can be compared directly.
Row rows_of(const uint8_t (&row)[16]) {
    Row r{};
    for (int i = 0; i < 16; ++i)
        r[i] = row[i];
    return r;
}

class PalettePressTest : public colourstest::ColoursTest {};

void select_targets(const std::vector<int>& colours) {
    for (int c : colours)
        program_settings.options[model::target_colours + c] = 1;
}

TEST_F(PalettePressTest, BlackFromTheDefaultPaletteFillsAndDrawsEveryCellOfBothRows) {
    show();
    // Most cells of the second row keep the colour they already had, so without the pattern an
    // undrawn cell would still show the right colour.
    scribble_row(shade_row_1);
    scribble_row(shade_row_2);

    press(palette_cell(0), left);

    EXPECT_EQ(row_colours(shade_row_1), black_row_1);
    EXPECT_EQ(row_colours(shade_row_2), black_row_2);
    EXPECT_EQ(row_shown(shade_row_1), black_row_1);
    EXPECT_EQ(row_shown(shade_row_2), black_row_2);
    EXPECT_EQ(targets(), std::vector<int>{0});
    EXPECT_EQ(palette_cells_on(), std::vector<int>{0});
}

// From black to white the two levels are 9 and 12. Greys 8 and 10 both miss 9 by 1, so the lower
// entry, 4, is taken; grey 12 meets the second level exactly.
TEST_F(PalettePressTest, TieBetweenTwoGreysOfAResidentPaletteGoesToTheLowerEntry) {
    const std::vector<uint8_t> greys = grey_palette();
    install_resident_palette(greys.data());
    show();

    press(palette_cell(0), left);

    // Towards white (entry 7): grey 8 (entry 4) and grey 10 (entry 5) tie for
    // the first level; grey 12 (entry 6) is the second.
    EXPECT_EQ(row_colours(shade_row_1)[7], 4);
    EXPECT_EQ(row_colours(shade_row_2)[7], 6);
    EXPECT_EQ(row_shown(shade_row_1)[7], 4);
    EXPECT_EQ(row_shown(shade_row_2)[7], 6);
}

TEST_F(PalettePressTest, SecondOfTwoIdenticalEntriesKeepsItsOwnCellAndTheLowerWinsElsewhere) {
    // Entry 8 of the default palette is black like entry 0: wherever the two
    // score alike the lower index is taken, and only cell 8 holds 8.
    show();

    press(palette_cell(8), left);

    // Compared with the rows for black just cell 8 differs, 8 in place of 0, which turns the
    // second row into the identity.
    EXPECT_EQ(row_colours(shade_row_1), (Row{0, 0, 0, 0, 0, 0, 0, 0, 8, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(row_colours(shade_row_2), identity);
}

// The presses follow one another with no reset between them, so each one must also switch off the
// target left by the one before. From colour 1 on, a leftover flag would show up as a second entry
// in targets().
TEST_F(PalettePressTest, EachColourPressedBecomesTheOnlyTargetAndItsOwnCellInBothRows) {
    const std::vector<uint8_t> greys = grey_palette();
    install_resident_palette(greys.data());
    show();
    for (int a = 0; a < 16; ++a) {
        press(palette_cell(a), left);
        EXPECT_EQ(targets(), std::vector<int>{a}) << "colour " << a;
        EXPECT_EQ(palette_cells_on(), std::vector<int>{a}) << "colour " << a;
        EXPECT_EQ(row_colours(shade_row_1)[a], a);
        EXPECT_EQ(row_colours(shade_row_2)[a], a);
    }
}

TEST_F(PalettePressTest, SingleTargetPressOnTheTargetKeepsItAndDerivesAgain) {
    select_targets({5});
    show();
    scribble_row(shade_row_1);
    scribble_row(shade_row_2);

    press(palette_cell(5), left);  // the toggle has just turned it off

    EXPECT_EQ(targets(), std::vector<int>{5});
    EXPECT_EQ(palette_cells_on(), std::vector<int>{5});
    const shades::ShadeRows expected = shades::derive_shade_rows(5, settings::default_palette);
    EXPECT_EQ(row_shown(shade_row_1), rows_of(expected.row_1));
    EXPECT_EQ(row_shown(shade_row_2), rows_of(expected.row_2));
}

TEST_F(PalettePressTest, MultiTargetDeselectDerivesNothingAndSelectAddsAndDerives) {
    program_settings.options[model::opt_multi_target] = 1;
    select_targets({3, 7});
    show();
    scribble_row(shade_row_1);
    scribble_row(shade_row_2);

    press(palette_cell(7), left);

    EXPECT_EQ(targets(), std::vector<int>{3});
    EXPECT_EQ(row_colours(shade_row_1), identity);
    EXPECT_EQ(row_colours(shade_row_2), identity);
    EXPECT_TRUE(row_untouched(shade_row_1));
    EXPECT_TRUE(row_untouched(shade_row_2));

    press(palette_cell(12), left);

    EXPECT_EQ(targets(), (std::vector<int>{3, 12}));
    const shades::ShadeRows expected = shades::derive_shade_rows(12, settings::default_palette);
    EXPECT_EQ(row_shown(shade_row_1), rows_of(expected.row_1));
    EXPECT_EQ(row_shown(shade_row_2), rows_of(expected.row_2));
}

TEST_F(PalettePressTest, FixedShadesMoveTheTargetButLeaveBothRows) {
    program_settings.options[model::opt_fixed_shades] = 1;
    select_targets({2});
    show();
    scribble_row(shade_row_1);
    scribble_row(shade_row_2);

    press(palette_cell(0), left);

    EXPECT_EQ(targets(), std::vector<int>{0});
    EXPECT_EQ(row_colours(shade_row_1), identity);
    EXPECT_EQ(row_colours(shade_row_2), identity);
    EXPECT_TRUE(row_untouched(shade_row_1));
    EXPECT_TRUE(row_untouched(shade_row_2));
}

TEST_F(PalettePressTest, ASkipOptionLeavesItsRowUnwrittenAndUndrawn) {
    struct Case {
        int skip;
        int16_t kept;
        int16_t derived;
        Row derived_row;
    };
    for (const Case& c : {Case{model::opt_skip_shade_1, shade_row_1, shade_row_2, black_row_2},
                          Case{model::opt_skip_shade_2, shade_row_2, shade_row_1, black_row_1}}) {
        SCOPED_TRACE(c.skip);
        model::reset_program_settings();
        for (int i = 0; i < 16; ++i) {
            panel::paint_cell(static_cast<int16_t>(shade_row_1 + i), static_cast<uint8_t>(i));
            panel::paint_cell(static_cast<int16_t>(shade_row_2 + i), static_cast<uint8_t>(i));
        }
        program_settings.options[c.skip] = 1;
        show();
        scribble_row(c.kept);
        scribble_row(c.derived);

        press(palette_cell(0), left);

        EXPECT_EQ(row_colours(c.kept), identity);
        EXPECT_TRUE(row_untouched(c.kept));
        EXPECT_EQ(row_shown(c.derived), c.derived_row);
    }
}

TEST_F(PalettePressTest, BothButtonsOnAPaletteCellPaintItWithTheCurrentColour) {
    program_settings.options[model::current_colour] = 6;
    select_targets({2});
    show();
    scribble_row(shade_row_1);
    scribble_row(shade_row_2);

    press(palette_cell(4), both);

    // The toggle added colour 4 and the single-target rule did not run.
    EXPECT_EQ(targets(), (std::vector<int>{2, 4}));
    EXPECT_EQ(panel::program_panel[palette_cell(4)].faceColour, 6);
    EXPECT_EQ(row_shown(palette_row)[4], 6);
    EXPECT_TRUE(shows_state(palette_cell(4)));
    EXPECT_TRUE(row_untouched(shade_row_1));
    EXPECT_TRUE(row_untouched(shade_row_2));
}

TEST_F(PalettePressTest, AResidentTableChangedBetweenTwoPressesIsTheOneTheSecondDerivesFrom) {
    uint8_t* table = install_resident_palette(settings::default_palette);
    show();

    press(palette_cell(0), left);
    ASSERT_EQ(row_colours(shade_row_1), black_row_1);
    ASSERT_EQ(row_colours(shade_row_2), black_row_2);

    // Another program rewrites the resident table in DOS memory.
    const std::vector<uint8_t> greys = grey_palette();
    std::memcpy(table, greys.data(), greys.size());
    press(palette_cell(0), left);

    const shades::ShadeRows expected = shades::derive_shade_rows(0, greys.data());
    EXPECT_EQ(row_shown(shade_row_1), rows_of(expected.row_1));
    EXPECT_EQ(row_shown(shade_row_2), rows_of(expected.row_2));
    EXPECT_EQ(row_colours(shade_row_1)[7], 4);
    EXPECT_EQ(row_colours(shade_row_2)[7], 6);
}

}  // namespace
