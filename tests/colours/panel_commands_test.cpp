// The actions of the several-targets toggle, T, the shade cells, C, the
// number buttons and the counter reset, each pressed on the shown panel
// after its record's kind handler, as cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "colours/colours_fixture.h"
#include "model/settings.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "support/panel_press.h"

namespace {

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
constexpr int16_t tens_digit = 4;
constexpr int16_t weight_1 = panel::counter_buttons;  // program_settings.counters[1]
constexpr int16_t weight_2 = weight_1 + 1;
constexpr int16_t weight_3 = weight_1 + 2;

class PanelCommandTest : public colourstest::ColoursTest {
  protected:
    void select_targets(const std::vector<int>& colours) {
        for (int c : colours)
            program_settings.options[model::target_colours + c] = 1;
    }
    // Rows holding 15 - i and (i + 3) mod 16, unlike every row a command makes.
    void scramble_rows() {
        for (int i = 0; i < 16; ++i) {
            panel::paint_cell(static_cast<int16_t>(shade_row_1 + i), static_cast<uint8_t>(15 - i));
            panel::paint_cell(static_cast<int16_t>(shade_row_2 + i),
                              static_cast<uint8_t>((i + 3) % 16));
        }
    }
    static Row scrambled_row_1() {
        Row r{};
        for (int i = 0; i < 16; ++i)
            r[i] = 15 - i;
        return r;
    }
    static Row scrambled_row_2() {
        Row r{};
        for (int i = 0; i < 16; ++i)
            r[i] = (i + 3) % 16;
        return r;
    }
    static Row all(int colour) {
        Row r{};
        r.fill(colour);
        return r;
    }
    static int16_t palette_cell(int c) { return static_cast<int16_t>(panel::palette_row + c); }
    static int16_t radio_member(int c) { return static_cast<int16_t>(panel::colour_radio_row + c); }
};

// Returns the colours in ascending order whatever the order of left_out, because the result is
// compared as a whole vector. With {3, 7} it gives fourteen colours: 0, 1, 2, 4, 5, 6 and 8 to 15.
std::vector<int> every_colour_but(const std::vector<int>& left_out) {
    std::vector<int> rest;
    for (int c = 0; c < 16; ++c) {
        bool out = false;
        for (int o : left_out)
            out = out || o == c;
        if (!out) rest.push_back(c);
    }
    return rest;
}

TEST_F(PanelCommandTest, LeavingSeveralTargetsKeepsTheFirstSelectedColourOnly) {
    struct Case {
        std::vector<int> selected;
        std::vector<int> kept;
    };
    for (const Case& c : {Case{{3, 7, 12}, {3}}, Case{{}, {}}, Case{{0, 15}, {0}}}) {
        SCOPED_TRACE(::testing::PrintToString(c.selected));
        model::reset_program_settings();
        program_settings.options[model::opt_multi_target] = 1;
        select_targets(c.selected);
        show();
        scribble_row(panel::palette_row);

        press(panel::multi_target_button, left);

        EXPECT_EQ(program_settings.options[model::opt_multi_target], 0);
        EXPECT_EQ(targets(), c.kept);
        EXPECT_EQ(palette_cells_on(), c.kept);
        for (int i = 0; i < 16; ++i) {
            const bool kept = !c.kept.empty() && c.kept[0] == i;
            // The kept cell is not drawn again; every other one is, raised.
            EXPECT_EQ(untouched(palette_cell(i)), kept) << "cell " << i;
            if (!kept) {
                EXPECT_TRUE(shows_state(palette_cell(i))) << "cell " << i;
            }
        }
    }
}

TEST_F(PanelCommandTest, EnteringSeveralTargetsChangesNoTarget) {
    select_targets({3});
    show();
    scribble_row(panel::palette_row);

    press(panel::multi_target_button, left);

    EXPECT_EQ(program_settings.options[model::opt_multi_target], 1);
    EXPECT_EQ(targets(), std::vector<int>{3});
    EXPECT_TRUE(row_untouched(panel::palette_row));
}

TEST_F(PanelCommandTest, TargetCommandClearsOrInvertsOnlyWithSeveralTargets) {
    struct Case {
        const char* name;
        uint8_t several;
        int16_t buttons;
        std::vector<int> selected;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"single target: only the flash", 0, left, {3}, {3}},
        {"single target, right: only the flash", 0, right, {3}, {3}},
        {"left clears", 1, left, {3, 7}, {}},
        {"both count as left", 1, both, {3, 7}, {}},
        {"right inverts", 1, right, {3, 7}, every_colour_but({3, 7})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::reset_program_settings();
        program_settings.options[model::opt_multi_target] = c.several;
        select_targets(c.selected);
        show();
        scribble_row(panel::palette_row);

        press(panel::target_command_button, c.buttons);

        EXPECT_EQ(targets(), c.after);
        EXPECT_EQ(palette_cells_on(), c.after);
        if (c.several == 0) {
            EXPECT_TRUE(row_untouched(panel::palette_row));
        } else {
            for (int i = 0; i < 16; ++i)
                EXPECT_TRUE(shows_state(palette_cell(i))) << "cell " << i;
        }
        // The shade rows are not derived again.
        EXPECT_EQ(row_colours(shade_row_1), identity);
    }
}

TEST_F(PanelCommandTest, LeftOnAShadeCellPaintsItWithTheCurrentColour) {
    program_settings.options[model::current_colour] = 9;
    show();
    const auto cell = static_cast<int16_t>(shade_row_2 + 4);
    scribble(cell);

    press(cell, left);

    EXPECT_EQ(program_panel[cell].faceColour, 9);
    EXPECT_EQ(row_shown(shade_row_2)[4], 9);
    EXPECT_TRUE(shows_state(cell));
    EXPECT_EQ(radio_on(), std::vector<int>{9});
}

TEST_F(PanelCommandTest, RightOnAShadeCellPicksItsColourIntoTheRadioRow) {
    struct Case {
        const char* name;
        int16_t cell;
        int colour;
    };
    const Case cases[] = {
        {"another colour moves the selection", static_cast<int16_t>(shade_row_1 + 2), 11},
        {"the current colour keeps it", static_cast<int16_t>(shade_row_2 + 5), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::reset_program_settings();
        program_settings.options[model::current_colour] = 9;
        panel::paint_cell(c.cell, static_cast<uint8_t>(c.colour));
        show();
        scribble(c.cell);
        scribble(radio_member(9));
        scribble(radio_member(c.colour));

        press(c.cell, right);

        EXPECT_EQ(program_settings.options[model::current_colour], c.colour);
        EXPECT_EQ(radio_on(), std::vector<int>{c.colour});
        EXPECT_TRUE(shows_state(radio_member(9)));
        EXPECT_TRUE(shows_state(radio_member(c.colour)));
        EXPECT_TRUE(untouched(c.cell)) << "the picked cell is not drawn";
        EXPECT_EQ(program_panel[c.cell].faceColour, c.colour);
    }
}

TEST_F(PanelCommandTest, ShadeResetFillsTheRowsItMayWrite) {
    struct Case {
        const char* name;
        int16_t buttons;
        int skip;  // option index set, or 0 for none
        Row row_1;
        Row row_2;
    };
    const Case cases[] = {
        {"left: each cell its own colour", left, 0, identity, identity},
        {"both count as left", both, 0, identity, identity},
        {"right: the current colour", right, 0, all(6), all(6)},
        {"skip 2: the first row only", left, model::opt_skip_shade_2, identity, scrambled_row_2()},
        {"skip 1: the second row only", right, model::opt_skip_shade_1, scrambled_row_1(), all(6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::reset_program_settings();
        program_settings.options[model::current_colour] = 6;
        if (c.skip != 0) program_settings.options[c.skip] = 1;
        scramble_rows();
        show();
        scribble_row(shade_row_1);
        scribble_row(shade_row_2);

        press(panel::reset_shades_button, c.buttons);

        EXPECT_EQ(row_colours(shade_row_1), c.row_1);
        EXPECT_EQ(row_colours(shade_row_2), c.row_2);
        EXPECT_EQ(row_untouched(shade_row_1), c.skip == model::opt_skip_shade_1);
        EXPECT_EQ(row_untouched(shade_row_2), c.skip == model::opt_skip_shade_2);
        if (c.skip != model::opt_skip_shade_1) {
            EXPECT_EQ(row_shown(shade_row_1), c.row_1);
        }
        if (c.skip != model::opt_skip_shade_2) {
            EXPECT_EQ(row_shown(shade_row_2), c.row_2);
        }
    }
}

TEST_F(PanelCommandTest, WeightsWrapAroundWithinZeroToTen) {
    struct Case {
        const char* name;
        int16_t record;
        int16_t start;
        int16_t dx;
        int16_t buttons;
        int16_t shown;
    };
    const Case cases[] = {
        {"10 + 1 on the ones half", weight_1, 10, ones_digit, left, 0},
        {"0 - 10 on the tens half", weight_2, 0, tens_digit, right, 1},
        {"0 - 1", weight_3, 0, ones_digit, right, 10},
        {"5 + 10", weight_1, 5, tens_digit, left, 4},
        {"5 - 10", weight_2, 5, tens_digit, right, 6},
        {"10 + 10 with both buttons", weight_3, 10, tens_digit, both, 9},
        {"7 + 1 stays", weight_1, 7, ones_digit, left, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int group = program_panel[c.record].group;
        program_settings.counters[group] = c.start;
        show();
        scribble(c.record);

        press(c.record, c.buttons, c.dx);

        EXPECT_EQ(program_settings.counters[group], c.shown);
        EXPECT_TRUE(shows_state(c.record));
    }
}

TEST_F(PanelCommandTest, CounterResetSetsAllThreeWeightsAndShowsThem) {
    struct Case {
        int16_t buttons;
        int16_t weights[3];
    };
    for (const Case& c : {Case{left, {1, 1, 1}}, Case{right, {3, 2, 4}}, Case{both, {1, 1, 1}}}) {
        SCOPED_TRACE(c.buttons);
        program_settings.counters[0] = 77;
        program_settings.counters[1] = 9;
        program_settings.counters[2] = 8;
        program_settings.counters[3] = 7;
        show();
        for (int16_t r = panel::counter_buttons; r < panel::counter_buttons + 3; ++r)
            scribble(r);

        press(panel::reset_counters_button, c.buttons);

        EXPECT_EQ(program_settings.counters[0], 77);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(program_settings.counters[1 + i], c.weights[i]) << "weight " << i + 1;
            EXPECT_TRUE(shows_state(static_cast<int16_t>(panel::counter_buttons + i)));
        }
    }
}

}  // namespace
