// The four preset slots and sync_buttons, which makes the toggles and radio
// buttons show the option bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "model/settings.h"
#include "panel/button.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "settings/settings_fixture.h"

namespace {

using namespace panel;
using namespace model;

class PresetTest : public settingstest::SettingsTest {
  protected:
    void set_state(uint8_t seed) {
        for (int i = 0; i < option_count; ++i) {
            program_settings.options[i] = static_cast<uint8_t>(seed + i);
        }
        for (int i = 0; i < counter_count; ++i) {
            program_settings.counters[i] = static_cast<int16_t>(seed * 100 + i);
        }
        for (int i = 0; i < 16; ++i) {
            program_settings.shade_1[i] = static_cast<uint8_t>((seed + i) % 16);
            program_settings.shade_2[i] = static_cast<uint8_t>((seed + 2 * i) % 16);
        }
    }
    void expect_state(uint8_t seed) {
        for (int i = 0; i < option_count; ++i) {
            EXPECT_EQ(program_settings.options[i], static_cast<uint8_t>(seed + i))
                << "option " << i;
        }
        for (int i = 0; i < counter_count; ++i) {
            EXPECT_EQ(program_settings.counters[i], seed * 100 + i) << "counter " << i;
        }
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(program_settings.shade_1[i], (seed + i) % 16) << i;
            EXPECT_EQ(program_settings.shade_2[i], (seed + 2 * i) % 16) << i;
        }
    }
};

TEST_F(PresetTest, RecallGivesBackWhatWasStoredInThatSlot) {
    for (int16_t n = 0; n < 4; ++n) {
        set_state(static_cast<uint8_t>(10 * n + 1));
        model::store_preset(model::program_settings, n);
    }
    set_state(99);
    program_settings.panel_x = 40;

    model::recall_preset(model::program_settings, 2);
    expect_state(21);
    model::recall_preset(model::program_settings, 0);
    expect_state(1);
    model::recall_preset(model::program_settings, 3);
    expect_state(31);
    // The position is not part of a preset.
    EXPECT_EQ(program_settings.panel_x, 40);
}

TEST_F(PresetTest, StoreCopiesIntoItsSlotOnly) {
    set_state(5);
    model::store_preset(model::program_settings, 1);

    EXPECT_EQ(model::program_settings.presets.options[1][7], 12);
    EXPECT_EQ(model::program_settings.presets.counters[1][3], 503);
    EXPECT_EQ(model::program_settings.presets.shade_1[1][15], (5 + 15) % 16);
    EXPECT_EQ(model::program_settings.presets.shade_2[1][15], (5 + 30) % 16);
    for (int n : {0, 2, 3}) {
        EXPECT_EQ(model::program_settings.presets.options[n][7], 0) << "slot " << n;
        EXPECT_EQ(model::program_settings.presets.counters[n][3], 0) << "slot " << n;
        EXPECT_EQ(model::program_settings.presets.shade_1[n][15], 0) << "slot " << n;
    }
}

TEST_F(PresetTest, DefaultsKeepTheShadeRowsAndThePosition) {
    set_state(3);
    program_settings.panel_x = 12;
    program_settings.panel_y = 34;

    model::install_first_run(model::program_settings);

    for (int i = 0; i < option_count; ++i) {
        int expected = (i == opt_round || i == opt_no_minimum || i == opt_diagonal) ? 1 : 0;
        EXPECT_EQ(program_settings.options[i], expected) << "option " << i;
    }
    EXPECT_EQ(program_settings.counters[0], 0);
    EXPECT_EQ(program_settings.counters[1], 3);
    EXPECT_EQ(program_settings.counters[2], 2);
    EXPECT_EQ(program_settings.counters[3], 4);
    EXPECT_EQ(program_settings.shade_1[1], 4);
    EXPECT_EQ(program_settings.panel_x, 12);
    EXPECT_EQ(program_settings.panel_y, 34);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(model::program_settings.presets.shade_1[n][1], 4) << "slot " << n;
        EXPECT_EQ(model::program_settings.presets.counters[n][1], 3) << "slot " << n;
        EXPECT_EQ(model::program_settings.presets.options[n][opt_round], 1) << "slot " << n;
    }
}

// The on bits of the program's Panel after sync_buttons.
std::vector<int> records_on() {
    // Record numbers are collected in ascending order, so a test can compare the whole list and
    // also catch a record that is on by mistake.
    std::vector<int> on;
    for (int r = 0; r < program_panel_records; ++r) {
        if (program_panel[r].state & state_on) {
            on.push_back(r);
        }
    }
    return on;
}

TEST_F(PresetTest, CurrentColourThreeTurnsOnTheFourthRadioCellOnly) {
    program_settings.options[current_colour] = 3;
    for (int i = 0; i < 16; ++i) {
        program_panel[colour_radio_row + i].state = state_on;
    }

    panel::sync_buttons(program_panel, 1);

    EXPECT_EQ(records_on(), std::vector<int>{colour_radio_row + 3});
}

TEST_F(PresetTest, ToggleRecordsFollowBitZeroOfTheirOptionBytes) {
    program_settings.options[opt_lasso] = 1;
    program_settings.options[opt_per_colour] = 2;  // bit 0 clear: off
    program_settings.options[opt_diagonal] = 3;
    program_settings.options[target_colours + 5] = 1;
    program_settings.options[opt_skip_shade_2] = 1;
    program_settings.options[current_colour] = 16;  // no member of the run has position 16
    program_panel[panel::fixed_shades_button].state =
        state_on;  // opt_fixed_shades is 0: turned off

    panel::sync_buttons(program_panel, 1);

    EXPECT_EQ(records_on(), (std::vector<int>{2, 8, palette_row + 5, 49}));
}

TEST_F(PresetTest, FlagZeroChangesNothing) {
    program_settings.options[opt_lasso] = 1;
    program_settings.options[current_colour] = 2;
    panel::sync_buttons(program_panel, 0);
    EXPECT_EQ(records_on(), std::vector<int>{});
}

Button make(uint16_t kind, int8_t group, uint8_t state = 0) {
    Button b;
    b.width = 16;
    b.height = 16;
    b.kind = kind;
    b.group = group;
    b.state = state;
    return b;
}

TEST_F(PresetTest, RunsGroupTogglesAndOtherStateBitsOnAHandMadePanel) {
    program_settings.options[0] = 1;
    program_settings.options[3] = 1;
    program_settings.options[4] = 2;
    std::vector<Button> p = {
        make(kind_plain, 0),
        make(kind_toggle_button, 0, 0),          // 1: group 0 stays off
        make(kind_toggle_button, 0, state_on),   // 2: group 0 stays on
        make(kind_radio_button, 3),              // 3: run of group 3, position 0
        make(kind_radio_button, 3, state_on),    // 4: position 1, on
        make(kind_plain, 3),                     // 5: other kinds do not end a run
        make(kind_radio_button, 3),              // 6: position 2
        make(kind_radio_button, 4),              // 7: run of group 4, position 0
        make(kind_radio_button, 4, state_flat),  // 8: position 1
        make(kind_radio_button, 4, state_flat),  // 9: position 2, on; flat kept
        make(kind_radio_button, 3),              // 10: a new run of group 3, position 0
        make(kind_radio_button, 3),              // 11: position 1, on
        make(kind_command_button, 3, state_on),  // 12: left alone
        Button{},                                // end
        make(kind_toggle_button, 3),             // 14: after the end: never reached
    };

    panel::sync_buttons(p.data(), 1);

    const uint8_t expected[] = {0, 0,        state_on, 0,          state_on,
                                0, 0,        0,        state_flat, state_flat | state_on,
                                0, state_on, state_on, 0,          0};
    for (size_t r = 0; r < p.size(); ++r) {
        EXPECT_EQ(p[r].state, expected[r]) << "record " << r;
    }
    EXPECT_EQ(program_settings.options[0], 1);
}

}  // namespace
