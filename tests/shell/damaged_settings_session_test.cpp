// Damaged settings files of any bytes and any length, taken as stored: main
// still gives a working panel. A session presses every preset, option,
// colour-row and number record with the left, the right and both buttons;
// the program ends normally with the cursor balanced, the charger off at
// every poll and no plane written while the cursor showed, the picture is as
// it was, and every value the presses left is inside its range.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "machine/pc98.h"
#include "model/settings.h"
#include "model/settings_layout.h"
#include "panel/program_panel.h"
#include "platform/screen.h"
#include "shell/shell_fixture.h"

namespace {

using shelltest::ExitState;

struct DamagedFile {
    const char* name;
    size_t length;
    int fill;  // a byte repeated, or -1 for pseudo-random bytes
};

void PrintTo(const DamagedFile& c, std::ostream* os) {
    *os << c.name;
}

// The file, with the panel position (when the file reaches it) at 0, 0 so
// that the script knows where the records are.
std::vector<uint8_t> damaged_bytes(const DamagedFile& c) {
    std::vector<uint8_t> bytes(c.length);
    uint32_t seed = 12345;
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = c.fill >= 0 ? static_cast<uint8_t>(c.fill) : static_cast<uint8_t>(seed >> 16);
    }
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
        bytes[i] = 0;
    return bytes;
}

// Clicks at the middle of `record` of the panel at 0, 0 with each button.
void click_each_button(std::string& script, int record) {
    const panel::Button& b = panel::program_panel[record];
    const std::string at =
        " " + std::to_string(b.x + b.width / 2) + " " + std::to_string(b.y + b.height / 2) + "\n";
    script += "click left" + at + "click right" + at + "click both" + at;
}

// The counter reset first, then the presets (a recall brings a slot back as
// stored), the option toggles, the colour rows with T, C and the skip toggles
// while the current colour is still the stored one, the colour radio row, the
// colour rows again with a colour chosen, and last the number buttons on the
// weights as the last recall left them.
std::string every_press() {
    std::string script;
    auto press_range = [&script](int first, int end) {
        for (int r = first; r < end; ++r)
            click_each_button(script, r);
    };
    press_range(panel::reset_counters_button, panel::reset_counters_button + 1);
    press_range(panel::preset_buttons, panel::preset_buttons + model::preset_count);
    press_range(panel::lasso_button, panel::diagonal_button + 1);
    press_range(panel::target_command_button, panel::colour_radio_row);
    press_range(panel::colour_radio_row, panel::colour_radio_row + panel::colour_row_length);
    press_range(panel::target_command_button, panel::colour_radio_row);
    press_range(panel::counter_buttons, panel::counter_buttons + panel::counter_button_count);
    return script;
}

class DamagedSettingsSessionTest : public shelltest::ShellTest,
                                   public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSettingsSessionTest, EveryPressKeepsThePanelWorkingAndItsValuesInRange) {
    machine::Config config = default_config();
    config.input_script_text = every_press();
    reboot(config);
    for (int p = 0; p < 4; ++p) {
        for (int i = 0; i < platform::plane_bytes; ++i)
            plane(p)[i] = static_cast<uint8_t>(i * 7 + p * 29);
    }
    const std::vector<uint8_t> picture = planes_now();
    shelltest::write_bytes(settings_file(), damaged_bytes(GetParam()));

    ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    EXPECT_TRUE(exit.planes == picture) << "the picture changed";
    const machine::Tally& tally = pc98().tally();
    EXPECT_EQ(tally.cursor_visible_writes, 0u);
    EXPECT_EQ(pc98().mouse().counter(), pc98().cursor_counter_at_start());
    for (const auto& [mode, polls] : tally.grcg_mode_at_polls)
        EXPECT_EQ(mode, 0) << polls << " polls with the charger on";

    const std::vector<uint8_t> saved = shelltest::read_bytes(settings_file());
    ASSERT_EQ(saved.size(), static_cast<size_t>(model::settings_file_bytes));
    const uint8_t* options = &saved[model::options_at];
    for (int i = 1; i < model::option_count; ++i) {
        const int limit = i == model::current_colour ? 15 : 1;
        EXPECT_LE(options[i], limit) << "option " << i;
    }
    for (int g = 1; g < model::counter_count; ++g) {
        const auto weight = static_cast<int16_t>(saved[model::counters_at + 2 * g] |
                                                 saved[model::counters_at + 2 * g + 1] << 8);
        EXPECT_GE(weight, 0) << "weight " << g;
        EXPECT_LE(weight, 10) << "weight " << g;
    }
    for (int cell = 0; cell < 32; ++cell)
        EXPECT_LE(saved[model::shade_1_at + cell], 15) << "shade cell " << cell;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsSessionTest,
    ::testing::Values(DamagedFile{"all_ff", 339, 0xff}, DamagedFile{"all_80", 339, 0x80},
                      DamagedFile{"random", 339, -1}, DamagedFile{"random_short", 100, -1},
                      DamagedFile{"random_long", 600, -1}, DamagedFile{"empty", 0, 0}),
    [](const ::testing::TestParamInfo<DamagedFile>& file) { return std::string(file.param.name); });

}  // namespace
