// The settings file across whole starts of the program: a first run writes
// the defaults, a second start reads a file back and writes the same bytes,
// and short, empty, long and damaged files start and end cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/settings.h"
#include "model/settings_layout.h"
#include "panel/button.h"
#include "panel/program_panel.h"
#include "settings/settings_bytes.h"
#include "settings/settings_file.h"
#include "shell/shell_fixture.h"

namespace {

using model::program_settings;
using panel::program_panel;
using settingstest::distinct_file;
using settingstest::first_run_file;
using shelltest::read_bytes;
using shelltest::write_bytes;

class SettingsFileTest : public shelltest::ShellTest {};

TEST_F(SettingsFileTest, FirstStartWritesTheDefaultsAndFourEqualPresets) {
    shelltest::ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    EXPECT_EQ(read_bytes(settings_file()), first_run_file());
    EXPECT_EQ(settings::settings_path, settings_file());
    // Written beside and renamed over: nothing else is left in the directory.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"smooth98prm"});
    // What the panel showed: rectangle selection, rounding, no minimum and the
    // diagonal passes on, the weights 3, 2, 4.
    EXPECT_EQ(program_panel[panel::lasso_button].state, 0);       // opt_lasso
    EXPECT_EQ(program_panel[panel::round_button].state, 1);       // opt_round
    EXPECT_EQ(program_panel[panel::no_minimum_button].state, 1);  // opt_no_minimum
    EXPECT_EQ(program_panel[panel::diagonal_button].state, 1);    // opt_diagonal
    EXPECT_EQ(program_panel[panel::colour_radio_row].state, 1);   // current_colour 0
    EXPECT_EQ(program_panel[0].x, 0);
    EXPECT_EQ(program_panel[0].y, 0);
}

TEST_F(SettingsFileTest, SecondStartReadsTheFileBackAndWritesTheSameBytes) {
    std::vector<uint8_t> file = distinct_file();
    write_bytes(settings_file(), file);

    shelltest::ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    EXPECT_EQ(read_bytes(settings_file()), file);
    EXPECT_EQ(program_panel[0].x, 300);
    EXPECT_EQ(program_panel[0].y, 40);
    EXPECT_EQ(program_settings.counters[0], -2);
    EXPECT_EQ(program_settings.counters[1], 10);
    EXPECT_EQ(program_settings.counters[2], 0);
    EXPECT_EQ(program_settings.counters[3], 7);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(program_panel[panel::shade_row_1 + i].faceColour, 15 - i);
        EXPECT_EQ(program_panel[panel::shade_row_2 + i].faceColour, (i + 4) % 16);
    }
    EXPECT_EQ(model::program_settings.presets.options[0][0],
              static_cast<uint8_t>(model::preset_options_at * 7));
    EXPECT_EQ(model::program_settings.presets.shade_2[3][15],
              static_cast<uint8_t>((model::settings_file_bytes - 1) * 7));
    // The toggles and the radio row show the options read.
    EXPECT_EQ(program_panel[panel::lasso_button].state, 1);          // opt_lasso = 1
    EXPECT_EQ(program_panel[panel::per_colour_button].state, 0);     // opt_per_colour = 0
    EXPECT_EQ(program_panel[panel::colour_radio_row + 5].state, 1);  // current_colour 5
    EXPECT_EQ(program_panel[panel::colour_radio_row].state, 0);
}

TEST_F(SettingsFileTest, ShortFileFillsByteByByteAndAppliesNoDefaults) {
    // Up to the low byte of program_settings.counters[1]: program_settings.counters[0] = 0105h,
    // program_settings.counters[1] = 0007h.
    std::vector<uint8_t> file(34, 0);
    file[model::panel_x_at] = 100;
    file[model::panel_y_at] = 50;
    file[model::options_at + model::opt_diagonal] = 1;
    file[model::counters_at] = 0x05;
    file[model::counters_at + 1] = 0x01;
    file[model::counters_at + 2] = 0x07;
    write_bytes(settings_file(), file);

    shelltest::ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    EXPECT_EQ(program_panel[0].x, 100);
    EXPECT_EQ(program_panel[0].y, 50);
    EXPECT_EQ(program_settings.options[26], 1);
    EXPECT_EQ(program_settings.options[8], 0);  // no default rounding
    EXPECT_EQ(program_settings.counters[0], 0x0105);
    EXPECT_EQ(program_settings.counters[1], 7);
    EXPECT_EQ(program_settings.counters[2], 0);
    EXPECT_EQ(program_settings.counters[3], 0);
    // Beyond the end: the start values, and the presets stay empty.
    std::vector<uint8_t> expected(model::settings_file_bytes, 0);
    std::copy(file.begin(), file.end(), expected.begin());
    for (int i = 0; i < 16; ++i) {
        expected[model::shade_1_at + i] = static_cast<uint8_t>(i);
        expected[model::shade_2_at + i] = static_cast<uint8_t>(i);
    }
    EXPECT_EQ(read_bytes(settings_file()), expected);
}

TEST_F(SettingsFileTest, EmptyFileKeepsEveryStartValue) {
    write_bytes(settings_file(), {});

    shelltest::ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    std::vector<uint8_t> expected(model::settings_file_bytes, 0);
    for (int i = 0; i < 16; ++i) {
        expected[model::shade_1_at + i] = static_cast<uint8_t>(i);
        expected[model::shade_2_at + i] = static_cast<uint8_t>(i);
    }
    EXPECT_EQ(read_bytes(settings_file()), expected);
}

TEST_F(SettingsFileTest, LongFileIsReadUpToItsLayoutAndWrittenBackAt339Bytes) {
    std::vector<uint8_t> file = distinct_file();
    file.resize(400, 0x0f);
    write_bytes(settings_file(), file);

    shelltest::ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    file.resize(339);
    EXPECT_EQ(read_bytes(settings_file()), file);
}

TEST_F(SettingsFileTest, FileFullOfFFBytesStartsAndEndsCleanly) {
    write_bytes(settings_file(), std::vector<uint8_t>(339, 0xff));

    shelltest::ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    // Values are taken as stored; only the position, which would put the
    // panel off the planes, starts at 0, 0. Showing the panel drew every
    // toggle with the on bit that bit 0 of FFh gave it, which writes 1 back
    // into its option byte; no radio member is at position FFh, so
    // current_colour keeps FFh, and the unshown program_settings.options[0] does too.
    std::vector<uint8_t> expected(339, 0xff);
    expected[0] = expected[1] = expected[2] = expected[3] = 0;
    for (int group = 1; group < 27; ++group) {
        if (group != model::current_colour) {
            expected[4 + group] = 1;
        }
    }
    EXPECT_EQ(read_bytes(settings_file()), expected);
    EXPECT_EQ(program_settings.counters[1], -1);
    EXPECT_EQ(program_panel[panel::shade_row_2 + 15].faceColour, 0xff);
}

}  // namespace
