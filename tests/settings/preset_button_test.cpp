// The four preset buttons on the shown panel: the right button stores a slot
// without a visible change, the left button (alone or with the right) brings
// the slot back and shows the whole panel with it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "model/settings.h"
#include "panel/display.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "settings/presets.h"
#include "settings/settings_file.h"
#include "settings/settings_fixture.h"
#include "support/panel_press.h"

namespace {

using model::program_settings;
using panel::program_panel;
using test::both;
using test::left;
using test::right;

constexpr int16_t frame_x = 120;
constexpr int16_t frame_y = 200;

// Everything a preset holds.
struct Settings {
    std::array<uint8_t, model::option_count> options{};
    std::array<int16_t, model::counter_count> counters{};
    std::array<uint8_t, 16> shade_1{};
    std::array<uint8_t, 16> shade_2{};
    bool operator==(const Settings&) const = default;
};

Settings settings_now() {
    Settings s;
    for (int i = 0; i < model::option_count; ++i)
        s.options[i] = program_settings.options[i];
    for (int i = 0; i < model::counter_count; ++i)
        s.counters[i] = program_settings.counters[i];
    for (int i = 0; i < 16; ++i) {
        s.shade_1[i] = program_settings.shade_1[i];
        s.shade_2[i] = program_settings.shade_2[i];
    }
    return s;
}

void install(const Settings& s) {
    for (int i = 0; i < model::option_count; ++i)
        program_settings.options[i] = s.options[i];
    for (int i = 0; i < model::counter_count; ++i)
        program_settings.counters[i] = s.counters[i];
    for (int i = 0; i < 16; ++i) {
        program_settings.shade_1[i] = s.shade_1[i];
        program_settings.shade_2[i] = s.shade_2[i];
    }
}

// A lasso, fixed shades, several targets (2 and 9), the second row skipped,
// colour 5 current, no rounding, no diagonals; weights 7, 8, 9; rows unlike
// their start.
Settings chosen_settings() {
    Settings s;
    s.options[model::opt_lasso] = 1;
    s.options[model::opt_fixed_shades] = 1;
    s.options[model::opt_multi_target] = 1;
    s.options[model::opt_skip_shade_2] = 1;
    s.options[model::current_colour] = 5;
    s.options[model::opt_no_minimum] = 1;
    s.options[model::target_colours + 2] = 1;
    s.options[model::target_colours + 9] = 1;
    s.counters = {0, 7, 8, 9};
    for (int i = 0; i < 16; ++i) {
        s.shade_1[i] = static_cast<uint8_t>(15 - i);
        s.shade_2[i] = static_cast<uint8_t>((i * 5) % 16);
    }
    return s;
}

// Every option flipped from the defaults, another colour, other weights and rows.
Settings other_settings() {
    Settings s;
    for (int i = 1; i <= model::opt_skip_shade_2; ++i)
        s.options[i] = 1;
    s.options[model::current_colour] = 12;
    for (int c = 0; c < 16; c += 3)
        s.options[model::target_colours + c] = 1;
    s.counters = {0, 10, 0, 1};
    for (int i = 0; i < 16; ++i) {
        s.shade_1[i] = static_cast<uint8_t>((i + 8) % 16);
        s.shade_2[i] = 3;
    }
    return s;
}

Settings first_run_settings() {
    Settings s;
    s.options[model::opt_round] = 1;
    s.options[model::opt_no_minimum] = 1;
    s.options[model::opt_diagonal] = 1;
    s.counters = {0, 3, 2, 4};
    for (int i = 0; i < 16; ++i) {
        s.shade_1[i] = static_cast<uint8_t>(i);
        s.shade_2[i] = static_cast<uint8_t>(i);
    }
    return s;
}

class PresetButtonTest : public settingstest::SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        for (int16_t i = 0; i < model::preset_count; ++i)
            program_panel[panel::preset_buttons + i].action = settings::on_preset_button;
        // A picture under the panel, so that hiding and showing it must keep it.
        for (int y = 0; y < platform::screen_height; ++y) {
            for (int x = 0; x < platform::screen_width; ++x)
                set_pixel(x, y, (x / 3 + y * 5) % 16);
        }
        picture_ = planes_now();
    }

    // Shows the panel with `s` as the program shows it and returns the screen.
    std::vector<uint8_t> show(const Settings& s) {
        if (shown_) {
            panel::hide_panel();
            platform::mouse_cursor(0);
        }
        install(s);
        panel::sync_buttons(program_panel, panel::sync_from_options);
        panel::show_panel(frame_x, frame_y, program_panel);
        platform::mouse_cursor(1);
        shown_ = true;
        return planes_now();
    }

    void press(int16_t index, int16_t buttons) {
        const int counter = cursor_counter();
        const uint32_t writes = cursor_visible_writes();
        test::press_record(index, buttons);
        EXPECT_EQ(cursor_counter(), counter) << "cursor unbalanced";
        EXPECT_EQ(cursor_visible_writes(), writes) << "planes written with the cursor shown";
    }

    bool shown_ = false;
    std::vector<uint8_t> picture_;  // the screen without the panel
};

constexpr int16_t record_89 = panel::preset_buttons + 2;

TEST_F(PresetButtonTest, RightOnRecord89StoresSlot2AndLeavesTheScreenAsItWas) {
    const Settings chosen = chosen_settings();
    const std::vector<uint8_t> screen = show(chosen);

    press(record_89, right);

    EXPECT_EQ(planes_now(), screen);
    EXPECT_EQ(settings_now(), chosen);
    model::recall_preset(model::program_settings, 2);
    EXPECT_EQ(settings_now(), chosen);
    for (int16_t n : {int16_t{0}, int16_t{1}, int16_t{3}}) {
        model::recall_preset(model::program_settings, n);
        EXPECT_EQ(settings_now(), Settings{}) << "slot " << n;
    }
}

TEST_F(PresetButtonTest, LeftAloneOrWithTheRightRecallsTheSlotAndShowsThePanelWithIt) {
    for (int16_t buttons : {left, both}) {
        SCOPED_TRACE(buttons);
        const std::vector<uint8_t> chosen_screen = show(chosen_settings());
        press(record_89, right);
        show(other_settings());

        press(record_89, buttons);

        EXPECT_EQ(settings_now(), chosen_settings());
        // Every toggle, radio member, number and shade cell shows the slot,
        // over the picture as it was, and the picture is still there under it.
        EXPECT_EQ(planes_now(), chosen_screen);
        panel::hide_panel();
        EXPECT_EQ(planes_now(), picture_);
        shown_ = false;
        platform::mouse_cursor(0);
    }
}

TEST_F(PresetButtonTest, EverySlotOfAFirstRunRecallsExactlyTheDefaults) {
    settings::load_settings(program_path().c_str());
    const Settings defaults = settings_now();
    ASSERT_EQ(defaults, first_run_settings());
    const std::vector<uint8_t> default_screen = show(defaults);
    for (int16_t slot = 0; slot < model::preset_count; ++slot) {
        SCOPED_TRACE(slot);
        show(other_settings());

        press(static_cast<int16_t>(panel::preset_buttons + slot), left);

        EXPECT_EQ(settings_now(), first_run_settings());
        EXPECT_EQ(planes_now(), default_screen);
    }
}

TEST_F(PresetButtonTest, ADamagedSlotIsShownAsStoredWithoutTouchingRecordsOutsideItsRows) {
    // What a damaged settings file can put in a slot: a current colour and
    // cells that are no ColourIndex, weights far out of range, options
    // other than 0 and 1.
    for (int i = 0; i < model::option_count; ++i)
        model::program_settings.presets.options[1][i] = 200;
    for (int i = 0; i < model::counter_count; ++i)
        model::program_settings.presets.counters[1][i] = -30000;
    for (int i = 0; i < 16; ++i) {
        model::program_settings.presets.shade_1[1][i] = 255;
        model::program_settings.presets.shade_2[1][i] = 16;
    }
    show(first_run_settings());

    press(panel::preset_buttons + 1, left);

    EXPECT_EQ(program_settings.options[model::current_colour], 200);
    EXPECT_EQ(program_settings.counters[1], -30000);
    EXPECT_EQ(program_panel[panel::shade_row_1].faceColour, 255);
    // Drawing the toggles turned every option they show into its on bit (off).
    EXPECT_EQ(program_settings.options[model::opt_lasso], 0);
    EXPECT_EQ(program_settings.options[model::target_colours + 3], 0);
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(program_panel[panel::colour_radio_row + c].state & panel::state_on, 0);
    }
}

}  // namespace
