// Values a damaged settings file can leave, taken as stored: a current colour
// or a shade cell that is no ColourIndex, weights far outside 0..10. Presses
// on the colour rows and number buttons must touch only their own records,
// draw nothing outside the panel and leave every value they write in range.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "colours/colours_fixture.h"
#include "model/settings.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "platform/screen.h"
#include "support/panel_press.h"

namespace {

using colourstest::frame_x;
using colourstest::frame_y;
using colourstest::identity;
using colourstest::Row;
using model::program_settings;
using panel::program_panel;
using panel::shade_row_1;
using panel::shade_row_2;
using test::both;
using test::left;
using test::right;

using colourstest::ones_digit;

// show_over_pattern() keeps the surroundings of the panel in picture_, and
// expect_nothing_drawn_outside() compares them after the press, so the first must come before the
// press in every pass.
class DamagedValuesTest : public colourstest::ColoursTest {
  protected:
    // Every pixel of the screen outside the panel's frame.
    std::vector<int> outside_panel() {
        // The size comes from the frame record and the position from frame_x and frame_y, the same
        // values show() passes on.
        const panel::Button& frame = program_panel[0];
        std::vector<int> pixels;
        for (int y = 0; y < platform::screen_height; ++y) {
            for (int x = 0; x < platform::screen_width; ++x) {
                const bool inside = x >= frame_x && x < frame_x + frame.width && y >= frame_y &&
                                    y < frame_y + frame.height;
                if (!inside) pixels.push_back(pixel(x, y));
            }
        }
        return pixels;
    }
    void fill_outside_with_pattern() {
        for (int y = 0; y < platform::screen_height; ++y) {
            // 7 is odd, so any 16 neighbouring pixels of a row hold all 16 colours: x = 0, 1, 2
            // give 0, 7, 14 on row 0. A stray fill of one colour would therefore change 15 of
            // every 16 pixels it covers.
            for (int x = 0; x < platform::screen_width; ++x)
                set_pixel(x, y, (x * 7 + y * 3) % 16);
        }
    }
    // The pattern goes down first because it covers the whole screen and would wipe out a shown
    // panel. The picture is taken last, so that it records the state just before the press.
    void show_over_pattern() {
        fill_outside_with_pattern();
        show();
        picture_ = outside_panel();
    }
    void expect_nothing_drawn_outside() { EXPECT_EQ(outside_panel(), picture_); }

    std::vector<int> picture_;
};

TEST_F(DamagedValuesTest, NoCurrentColourPaintsNoCellAndFillsNoRow) {
    struct Case {
        const char* name;
        int16_t record;
        int16_t buttons;
    };
    const Case cases[] = {
        {"left on a shade cell", static_cast<int16_t>(shade_row_1 + 3), left},
        {"both on a shade cell", static_cast<int16_t>(shade_row_2 + 9), both},
        {"right on C", panel::reset_shades_button, right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::reset_program_settings();
        program_settings.options[model::current_colour] = 200;
        show_over_pattern();
        ASSERT_EQ(radio_on(), std::vector<int>{});

        press(c.record, c.buttons);

        EXPECT_EQ(row_colours(shade_row_1), identity);
        EXPECT_EQ(row_colours(shade_row_2), identity);
        EXPECT_EQ(program_settings.options[model::current_colour], 200);
        expect_nothing_drawn_outside();
    }
}

TEST_F(DamagedValuesTest, BothButtonsOnAPaletteCellWithNoCurrentColourKeepItsFace) {
    program_settings.options[model::current_colour] = 200;
    show_over_pattern();

    press(panel::palette_row + 4, both);

    EXPECT_EQ(program_panel[panel::palette_row + 4].faceColour, 4);
    EXPECT_EQ(targets(), std::vector<int>{4});
    expect_nothing_drawn_outside();
}

TEST_F(DamagedValuesTest, PickingTouchesOnlyTheMembersOfColoursThatExist) {
    struct Case {
        const char* name;
        uint8_t current;
        uint8_t cell;
        int current_after;
    };
    const Case cases[] = {
        {"no current colour: only the picked member is selected", 200, 11, 11},
        {"a cell holding no colour is not picked", 4, 200, 4},
    };
    const auto cell = static_cast<int16_t>(shade_row_2 + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::reset_program_settings();
        program_settings.options[model::current_colour] = c.current;
        panel::paint_cell(cell, c.cell);
        show_over_pattern();

        press(cell, right);

        EXPECT_EQ(program_settings.options[model::current_colour], c.current_after);
        EXPECT_EQ(radio_on(), std::vector<int>{c.current_after});
        EXPECT_EQ(program_panel[cell].faceColour, c.cell);
        expect_nothing_drawn_outside();
    }
}

TEST_F(DamagedValuesTest, AWeightFarOutOfRangeComesBackInRangeAtOnePress) {
    struct Case {
        int16_t start;
        int16_t buttons;
        int16_t after;
    };
    // -30000 + 1, 32767 + 1 (wrapping to -32768) and -32768 - 1 (to 32767).
    for (const Case& c : {Case{-30000, left, 9}, Case{32767, left, 1}, Case{-32768, right, 9}}) {
        SCOPED_TRACE(c.start);
        program_settings.counters[2] = c.start;
        show_over_pattern();

        press(panel::counter_buttons + 1, c.buttons, ones_digit);

        EXPECT_EQ(program_settings.counters[2], c.after);
        EXPECT_TRUE(shows_state(panel::counter_buttons + 1));
        expect_nothing_drawn_outside();
    }
}

}  // namespace
