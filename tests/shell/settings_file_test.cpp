// The settings file: its path beside the program, the 339-byte layout, the
// first run's defaults, and files that are short, long or damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "panel/button.h"
#include "panel/options.h"
#include "panel/program_panel.h"
#include "settings/settings.h"
#include "shell/shell_fixture.h"

namespace {

using panel::Counters;
using panel::OptionBytes;
using panel::program_panel;
using shelltest::read_bytes;
using shelltest::write_bytes;

struct PathCase {
    const char* program;
    const char* settings;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.program << '"';
}

class SettingsPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPathTest, ReplacesTheFileNamesExtensionOrAppends) {
    EXPECT_EQ(shell::make_settings_path(GetParam().program), GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPathTest,
    ::testing::Values(PathCase{"A:\\TOOLS\\SMOOTH.EXE", "A:\\TOOLS\\SMOOTH.prm"},
                      PathCase{"/usr/bin/smooth98", "/usr/bin/smooth98prm"},
                      // A dot in a directory name is not the file's extension.
                      PathCase{"/home/u/.local/bin/smooth98", "/home/u/.local/bin/smooth98prm"},
                      PathCase{"A:\\V1.0\\SMOOTH", "A:\\V1.0\\SMOOTHprm"},
                      PathCase{"A:\\V1.0\\SMOOTH.EXE", "A:\\V1.0\\SMOOTH.prm"},
                      PathCase{"C:/mixed\\dir.d/prog", "C:/mixed\\dir.d/progprm"},
                      // The last dot of the name, whatever the extension's length.
                      PathCase{"/opt/a.b.c", "/opt/a.b.prm"},
                      PathCase{"/opt/prog.longext", "/opt/prog.prm"},
                      PathCase{"/opt/prog.", "/opt/prog.prm"},
                      PathCase{"/home/u/.smooth", "/home/u/.prm"},
                      PathCase{"SMOOTH.EXE", "SMOOTH.prm"}, PathCase{"smooth", "smoothprm"},
                      PathCase{"", "prm"}));

// The file a first run writes: the defaults, and the four presets equal to them.
std::vector<uint8_t> first_run_file() {
    std::vector<uint8_t> file(339, 0);
    auto options = [&](int at) {
        file[at + 8] = 1;   // opt_round
        file[at + 9] = 1;   // opt_no_minimum
        file[at + 26] = 1;  // opt_diagonal
    };
    auto counters = [&](int at) {
        file[at + 2] = 3;
        file[at + 4] = 2;
        file[at + 6] = 4;
    };
    options(4);
    counters(31);
    for (int i = 0; i < 16; ++i) {
        file[39 + i] = static_cast<uint8_t>(i);
        file[55 + i] = static_cast<uint8_t>(i);
    }
    for (int n = 0; n < 4; ++n) {
        options(71 + 27 * n);
        counters(179 + 8 * n);
        for (int i = 0; i < 16; ++i) {
            file[211 + 16 * n + i] = static_cast<uint8_t>(i);
            file[275 + 16 * n + i] = static_cast<uint8_t>(i);
        }
    }
    return file;
}

// A file with a different value in every field.
std::vector<uint8_t> distinct_file() {
    std::vector<uint8_t> file(339, 0);
    file[0] = 0x2c;  // x 300
    file[1] = 0x01;
    file[2] = 0x28;  // y 40
    for (int i = 0; i < 27; ++i) {
        file[4 + i] = static_cast<uint8_t>(i % 2);
    }
    file[4 + 7] = 5;  // current_colour
    const int16_t counters[4] = {-2, 10, 0, 7};
    for (int i = 0; i < 4; ++i) {
        file[31 + 2 * i] = static_cast<uint8_t>(counters[i] & 0xff);
        file[32 + 2 * i] = static_cast<uint8_t>((counters[i] >> 8) & 0xff);
    }
    for (int i = 0; i < 16; ++i) {
        file[39 + i] = static_cast<uint8_t>(15 - i);
        file[55 + i] = static_cast<uint8_t>((i + 4) % 16);
    }
    for (int at = 71; at < 339; ++at) {
        file[at] = static_cast<uint8_t>(at * 7);
    }
    return file;
}

class SettingsFileTest : public shelltest::ShellTest {};

TEST_F(SettingsFileTest, FirstStartWritesTheDefaultsAndFourEqualPresets) {
    shelltest::ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    EXPECT_EQ(read_bytes(settings_file()), first_run_file());
    EXPECT_EQ(shell::settings_path, settings_file());
    // Written beside and renamed over: nothing else is left in the directory.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"smooth98prm"});
    // What the panel showed: rectangle selection, rounding, no minimum and the
    // diagonal passes on, the weights 3, 2, 4.
    EXPECT_EQ(program_panel[2].state, 0);   // opt_lasso
    EXPECT_EQ(program_panel[6].state, 1);   // opt_round
    EXPECT_EQ(program_panel[7].state, 1);   // opt_no_minimum
    EXPECT_EQ(program_panel[8].state, 1);   // opt_diagonal
    EXPECT_EQ(program_panel[67].state, 1);  // current_colour 0
    EXPECT_EQ(program_panel[0].x, 0);
    EXPECT_EQ(program_panel[0].y, 0);
}

TEST_F(SettingsFileTest, EveryPresetOfAFirstRunRecallsTheDefaults) {
    shell::install_default_settings();
    for (int16_t n = 0; n < 4; ++n) {
        SCOPED_TRACE("slot " + std::to_string(n));
        std::fill(std::begin(OptionBytes), std::end(OptionBytes), 9);
        std::fill(std::begin(Counters), std::end(Counters), 9);
        program_panel[panel::shade_row_1 + 4].faceColour = 0;
        program_panel[panel::shade_row_2 + 9].faceColour = 1;

        shell::recall_preset(n);

        for (int i = 0; i < 27; ++i) {
            int expected = (i == 8 || i == 9 || i == 26) ? 1 : 0;
            EXPECT_EQ(OptionBytes[i], expected) << "option " << i;
        }
        EXPECT_EQ(Counters[0], 0);
        EXPECT_EQ(Counters[1], 3);
        EXPECT_EQ(Counters[2], 2);
        EXPECT_EQ(Counters[3], 4);
        EXPECT_EQ(program_panel[panel::shade_row_1 + 4].faceColour, 4);
        EXPECT_EQ(program_panel[panel::shade_row_2 + 9].faceColour, 9);
    }
}

TEST_F(SettingsFileTest, SecondStartReadsTheFileBackAndWritesTheSameBytes) {
    std::vector<uint8_t> file = distinct_file();
    write_bytes(settings_file(), file);

    shelltest::ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    EXPECT_EQ(read_bytes(settings_file()), file);
    EXPECT_EQ(program_panel[0].x, 300);
    EXPECT_EQ(program_panel[0].y, 40);
    EXPECT_EQ(Counters[0], -2);
    EXPECT_EQ(Counters[1], 10);
    EXPECT_EQ(Counters[2], 0);
    EXPECT_EQ(Counters[3], 7);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(program_panel[panel::shade_row_1 + i].faceColour, 15 - i);
        EXPECT_EQ(program_panel[panel::shade_row_2 + i].faceColour, (i + 4) % 16);
    }
    EXPECT_EQ(shell::presets.options[0][0], static_cast<uint8_t>(71 * 7));
    EXPECT_EQ(shell::presets.shade_2[3][15], static_cast<uint8_t>(338 * 7));
    // The toggles and the radio row show the options read.
    EXPECT_EQ(program_panel[2].state, 1);   // opt_lasso = 1
    EXPECT_EQ(program_panel[4].state, 0);   // opt_per_colour = 0
    EXPECT_EQ(program_panel[72].state, 1);  // current_colour 5
    EXPECT_EQ(program_panel[67].state, 0);
}

TEST_F(SettingsFileTest, ShortFileFillsByteByByteAndAppliesNoDefaults) {
    // Up to the low byte of Counters[1]: Counters[0] = 0105h, Counters[1] = 0007h.
    std::vector<uint8_t> file(34, 0);
    file[0] = 100;
    file[2] = 50;
    file[4 + 26] = 1;  // opt_diagonal
    file[31] = 0x05;
    file[32] = 0x01;
    file[33] = 0x07;
    write_bytes(settings_file(), file);

    shelltest::ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    EXPECT_EQ(program_panel[0].x, 100);
    EXPECT_EQ(program_panel[0].y, 50);
    EXPECT_EQ(OptionBytes[26], 1);
    EXPECT_EQ(OptionBytes[8], 0);  // no default rounding
    EXPECT_EQ(Counters[0], 0x0105);
    EXPECT_EQ(Counters[1], 7);
    EXPECT_EQ(Counters[2], 0);
    EXPECT_EQ(Counters[3], 0);
    // Beyond the end: the start values, and the presets stay empty.
    std::vector<uint8_t> expected(339, 0);
    std::copy(file.begin(), file.end(), expected.begin());
    for (int i = 0; i < 16; ++i) {
        expected[39 + i] = static_cast<uint8_t>(i);
        expected[55 + i] = static_cast<uint8_t>(i);
    }
    EXPECT_EQ(read_bytes(settings_file()), expected);
}

TEST_F(SettingsFileTest, EmptyFileKeepsEveryStartValue) {
    write_bytes(settings_file(), {});

    shelltest::ExitState exit = run_main();

    ASSERT_EQ(exit.status, 0);
    std::vector<uint8_t> expected(339, 0);
    for (int i = 0; i < 16; ++i) {
        expected[39 + i] = static_cast<uint8_t>(i);
        expected[55 + i] = static_cast<uint8_t>(i);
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
    // current_colour keeps FFh, and the unshown OptionBytes[0] does too.
    std::vector<uint8_t> expected(339, 0xff);
    expected[0] = expected[1] = expected[2] = expected[3] = 0;
    for (int group = 1; group < 27; ++group) {
        if (group != panel::current_colour) {
            expected[4 + group] = 1;
        }
    }
    EXPECT_EQ(read_bytes(settings_file()), expected);
    EXPECT_EQ(Counters[1], -1);
    EXPECT_EQ(program_panel[panel::shade_row_2 + 15].faceColour, 0xff);
}

struct PositionCase {
    int16_t x;
    int16_t y;
    int16_t expected_x;
    int16_t expected_y;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.x << "," << c.y;
}

class PanelPositionTest : public shelltest::ShellTest,
                          public ::testing::WithParamInterface<PositionCase> {};

// The panel is 308 x 84: it fits from 0, 0 to 332, 316.
TEST_P(PanelPositionTest, PositionOffThePlanesBecomesTopLeft) {
    const PositionCase& c = GetParam();
    std::vector<uint8_t> file = first_run_file();
    file[0] = static_cast<uint8_t>(c.x & 0xff);
    file[1] = static_cast<uint8_t>((c.x >> 8) & 0xff);
    file[2] = static_cast<uint8_t>(c.y & 0xff);
    file[3] = static_cast<uint8_t>((c.y >> 8) & 0xff);
    std::string path = directory() + "/position.prm";
    write_bytes(path, file);

    ASSERT_TRUE(shell::read_settings_file(path.c_str()));

    EXPECT_EQ(program_panel[0].x, c.expected_x);
    EXPECT_EQ(program_panel[0].y, c.expected_y);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelPositionTest,
                         ::testing::Values(PositionCase{0, 0, 0, 0},
                                           PositionCase{332, 316, 332, 316},
                                           PositionCase{150, 0, 150, 0},
                                           PositionCase{333, 10, 0, 0}, PositionCase{10, 317, 0, 0},
                                           PositionCase{-1, 10, 0, 0}, PositionCase{10, -1, 0, 0},
                                           PositionCase{640, 400, 0, 0},
                                           PositionCase{-32768, 32767, 0, 0}));

// Every length from empty to past the layout, with bytes that vary: the
// file's bytes land where the layout puts them, the rest keep the start
// values, and what is written back is always 339 bytes.
TEST_F(SettingsFileTest, EveryLengthFillsExactlyItsPrefix) {
    std::string path = directory() + "/any.prm";
    std::vector<uint8_t> start_image(339, 0);
    for (int i = 0; i < 16; ++i) {
        start_image[39 + i] = static_cast<uint8_t>(i);
        start_image[55 + i] = static_cast<uint8_t>(i);
    }
    uint32_t seed = 12345;
    for (size_t length = 0; length <= 345; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        shelltest::reset_modules();
        std::vector<uint8_t> file(length);
        for (uint8_t& byte : file) {
            seed = seed * 1103515245u + 12345u;
            byte = static_cast<uint8_t>(seed >> 16);
        }
        // A position that stays on the planes, so the bytes come back unchanged.
        for (size_t i = 0; i < 4 && i < length; ++i) {
            file[i] = i == 0 ? 20 : 0;
        }
        write_bytes(path, file);

        ASSERT_TRUE(shell::read_settings_file(path.c_str()));
        shell::settings_path = path;
        shell::save_settings();

        std::vector<uint8_t> expected = start_image;
        std::copy_n(file.begin(), std::min<size_t>(length, 339), expected.begin());
        ASSERT_EQ(read_bytes(path), expected);
    }
}

TEST_F(SettingsFileTest, MissingFileIsNotReadAndChangesNothing) {
    OptionBytes[3] = 1;
    std::string path = directory() + "/none.prm";
    EXPECT_FALSE(shell::read_settings_file(path.c_str()));
    EXPECT_EQ(OptionBytes[3], 1);
    EXPECT_EQ(Counters[1], 0);
}

TEST_F(SettingsFileTest, SettingsThatCannotBeWrittenAreSkipped) {
    // A settings file that cannot be created is skipped without a word.
    shell::settings_path = directory() + "/missing/dir/smooth98prm";
    shell::save_settings();
    EXPECT_FALSE(shelltest::file_exists(shell::settings_path));
    EXPECT_EQ(captured_error(), "");
}

}  // namespace
