// The shade rows derived from a palette: the default palette's rows for black,
// the tie between two greys, and writing the rows under the skip options.
#include "colours/derive_shades.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "colours/colours_fixture.h"
#include "colours/start_state.h"
#include "model/settings.h"
#include "model/shade_rows_store.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "settings/palette.h"

namespace {

using ShadeRow = std::array<uint8_t, 16>;

ShadeRow row_of(const uint8_t (&row)[16]) {
    ShadeRow result;
    for (int i = 0; i < 16; ++i)
        result[i] = row[i];
    return result;
}

TEST(DeriveShadesTest, DefaultPaletteRowsForBlack) {
    const shades::ShadeRows rows = shades::derive_shade_rows(0, settings::default_palette);
    EXPECT_EQ(row_of(rows.row_1), (ShadeRow{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(row_of(rows.row_2), (ShadeRow{0, 1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(DeriveShadesTest, ChosenCellIsTheChosenColourEvenWithAnEqualEntryBeforeIt) {
    // Entry 8 of the default palette is black like entry 0: for a = 8 cell 8 is
    // 8, and towards entry 0 (distance 0) both rows take the lowest equal entry.
    const shades::ShadeRows rows = shades::derive_shade_rows(8, settings::default_palette);
    EXPECT_EQ(rows.row_1[8], 8);
    EXPECT_EQ(rows.row_2[8], 8);
    EXPECT_EQ(rows.row_1[0], 0);
    EXPECT_EQ(rows.row_2[0], 0);
    // Towards white from the second black the rows are those from the first.
    EXPECT_EQ(rows.row_1[15], 7);
    EXPECT_EQ(rows.row_2[15], 15);
}

TEST(DeriveShadesTest, TieBetweenTwoGreysGoesToTheOneMetFirst) {
    const std::vector<uint8_t> palette = colourstest::grey_palette();
    const shades::ShadeRows rows = shades::derive_shade_rows(0, palette.data());
    // Grey 8 at k = 8 and grey 10 at k = 10 both score 1 for t1 = 9: entry 4 wins.
    EXPECT_EQ(rows.row_1[7], 4);
    // t2 = 12: grey 12 (entry 6) at k = 12 scores 0.
    EXPECT_EQ(rows.row_2[7], 6);
}

TEST(DeriveShadesTest, ColoursFarFromEveryStepFallBackToTheChosenColourOrTheTarget) {
    // Towards pure blue (entry 10 of the grey palette, (0, 0, 15)), n = 15: the
    // points (0, 0, k) lie within 3 of grey 0 (k <= 3) and grey 2 (k <= 5), and
    // of entry 10 itself from k = 12 on.
    const std::vector<uint8_t> palette = colourstest::grey_palette();
    const shades::ShadeRows rows = shades::derive_shade_rows(0, palette.data());
    // t1 = 9: grey 0 scores 9, grey 2 at k = 5 scores 4 + 3 = 7, entry 10 at
    // k = 12 scores 3 + 3 = 6 and wins.
    EXPECT_EQ(rows.row_1[10], 10);
    EXPECT_EQ(rows.row_2[10], 10);
    // Grey 2 (entry 1) from black: n = 2, t1 = 1, t2 = 1; entry 0 at k = 0 scores
    // 1 + 0 and entry 1 at k = 1 scores 0 + 1; the first met (entry 0) stays.
    EXPECT_EQ(rows.row_1[1], 0);
    EXPECT_EQ(rows.row_2[1], 0);
}

// Components of a byte, as a palette file written elsewhere may hold: as many
// steps as the larger difference (40 towards entry 1, 33 towards entry 3),
// and every step met as with the screen's components. The other entries are
// far from every point.
TEST(DeriveShadesTest, ComponentsAboveFifteenTakeAsManySteps) {
    std::vector<uint8_t> palette(48, 200);
    const auto put = [&](int j, uint8_t g, uint8_t r, uint8_t b) {
        palette[static_cast<size_t>(3 * j)] = g;
        palette[static_cast<size_t>(3 * j + 1)] = r;
        palette[static_cast<size_t>(3 * j + 2)] = b;
    };
    put(0, 0, 0, 0);
    put(1, 0, 0, 40);
    put(2, 0, 0, 24);
    put(3, 0, 0, 33);
    put(4, 0, 0, 26);
    put(5, 2, 1, 24);
    const shades::ShadeRows rows = shades::derive_shade_rows(0, palette.data());
    // Towards entry 1: t1 = 24, where entry 2 lies (entry 5 there has error
    // 2); t2 = 32, where entry 3 has error 1, as it has at k = 33.
    EXPECT_EQ(rows.row_1[1], 2);
    EXPECT_EQ(rows.row_2[1], 3);
    // Towards entry 3: t1 = 19, where no entry is within 3; entry 2 scores 5
    // (at k = 21 to 24), entry 5 no lower. t2 = 26, where entry 4 lies.
    EXPECT_EQ(rows.row_1[3], 2);
    EXPECT_EQ(rows.row_2[3], 4);
}

class StoreShadeRowsTest : public ::testing::Test {
  protected:
    void SetUp() override { colours::reset_colours_state(); }
    void TearDown() override { colours::reset_colours_state(); }
    ShadeRow panel_row(int16_t first) {
        ShadeRow row;
        for (int i = 0; i < 16; ++i)
            row[i] = panel::program_panel[first + i].faceColour;
        return row;
    }
};

TEST_F(StoreShadeRowsTest, WritesBothRowsOrOnlyTheOneNotSkipped) {
    shades::ShadeRows rows;
    for (uint8_t i = 0; i < 16; ++i) {
        rows.row_1[i] = static_cast<uint8_t>(15 - i);
        rows.row_2[i] = static_cast<uint8_t>((i + 1) % 16);
    }
    const ShadeRow own_colours = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    ASSERT_EQ(panel_row(panel::shade_row_1), own_colours);
    ASSERT_EQ(panel_row(panel::shade_row_2), own_colours);

    model::program_settings.options[model::opt_skip_shade_1] = 1;
    model::store_shade_rows(rows, model::program_settings);
    panel::sync_buttons(panel::program_panel, panel::sync_from_options);
    EXPECT_EQ(panel_row(panel::shade_row_1), own_colours);
    EXPECT_EQ(panel_row(panel::shade_row_2), row_of(rows.row_2));

    model::program_settings.options[model::opt_skip_shade_1] = 0;
    model::program_settings.options[model::opt_skip_shade_2] = 1;
    rows.row_2[0] = 9;
    model::store_shade_rows(rows, model::program_settings);
    panel::sync_buttons(panel::program_panel, panel::sync_from_options);
    EXPECT_EQ(panel_row(panel::shade_row_1), row_of(rows.row_1));
    EXPECT_EQ(panel::program_panel[panel::shade_row_2].faceColour, 1) << "row 2 kept";
}

}  // namespace
