// The settings file read and written by the settings layer: its path beside
// the program, the 339-byte layout filled as far as a file reaches, the
// position check, the presets of a first run, and files that are missing or
// cannot be written. Whole starts of the program are the shell's tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "machine/pc98.h"
#include "model/settings.h"
#include "model/settings_layout.h"
#include "panel/button.h"
#include "panel/program_panel.h"
#include "settings/settings_bytes.h"
#include "settings/settings_file.h"
#include "settings/settings_fixture.h"
#include "settings/start_state.h"

namespace {

using model::program_settings;
using panel::program_panel;
using settingstest::first_run_file;
using settingstest::read_bytes;
using settingstest::write_bytes;

struct PathCase {
    const char* program;
    const char* settings;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.program << '"';
}

class SettingsPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPathTest, ReplacesTheFileNamesExtensionOrAppends) {
    EXPECT_EQ(settings::make_settings_path(GetParam().program), GetParam().settings);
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

class SettingsFileTest : public settingstest::SettingsTest {};

TEST_F(SettingsFileTest, EveryPresetOfAFirstRunRecallsTheDefaults) {
    model::install_first_run(model::program_settings);
    for (int16_t n = 0; n < 4; ++n) {
        SCOPED_TRACE("slot " + std::to_string(n));
        std::fill(std::begin(program_settings.options), std::end(program_settings.options), 9);
        std::fill(std::begin(program_settings.counters), std::end(program_settings.counters), 9);
        program_settings.shade_1[4] = 0;
        program_settings.shade_2[9] = 1;

        model::recall_preset(model::program_settings, n);

        for (int i = 0; i < 27; ++i) {
            int expected = (i == 8 || i == 9 || i == 26) ? 1 : 0;
            EXPECT_EQ(program_settings.options[i], expected) << "option " << i;
        }
        EXPECT_EQ(program_settings.counters[0], 0);
        EXPECT_EQ(program_settings.counters[1], 3);
        EXPECT_EQ(program_settings.counters[2], 2);
        EXPECT_EQ(program_settings.counters[3], 4);
        EXPECT_EQ(program_settings.shade_1[4], 4);
        EXPECT_EQ(program_settings.shade_2[9], 9);
    }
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

class PanelPositionTest : public settingstest::SettingsTest,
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

    ASSERT_TRUE(settings::read_settings_file(path.c_str()));

    EXPECT_EQ(program_settings.panel_x, c.expected_x);
    EXPECT_EQ(program_settings.panel_y, c.expected_y);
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
    std::vector<uint8_t> start_image(model::settings_file_bytes, 0);
    for (int i = 0; i < 16; ++i) {
        start_image[model::shade_1_at + i] = static_cast<uint8_t>(i);
        start_image[model::shade_2_at + i] = static_cast<uint8_t>(i);
    }
    uint32_t seed = 12345;
    for (size_t length = 0; length <= 345; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        settings::reset_settings_state();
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

        ASSERT_TRUE(settings::read_settings_file(path.c_str()));
        settings::settings_path = path;
        settings::save_settings();

        std::vector<uint8_t> expected = start_image;
        std::copy_n(file.begin(), std::min<size_t>(length, 339), expected.begin());
        ASSERT_EQ(read_bytes(path), expected);
    }
}

TEST_F(SettingsFileTest, MissingFileIsNotReadAndChangesNothing) {
    program_settings.options[3] = 1;
    std::string path = directory() + "/none.prm";
    EXPECT_FALSE(settings::read_settings_file(path.c_str()));
    EXPECT_EQ(program_settings.options[3], 1);
    EXPECT_EQ(program_settings.counters[1], 0);
}

TEST_F(SettingsFileTest, SettingsThatCannotBeWrittenAreSaidNotSaved) {
    // A settings file that cannot be created is skipped, said so in one line
    // for the user (not as one of the program's own messages).
    settings::settings_path = directory() + "/missing/dir/smooth98prm";
    const uint64_t before = machine::current().notice().number;
    settings::save_settings();
    EXPECT_FALSE(settingstest::file_exists(settings::settings_path));
    EXPECT_EQ(captured_error(), "");
    EXPECT_EQ(machine::current().notice().number, before + 1);
    EXPECT_EQ(machine::current().notice().text,
              "settings not saved: " + settings::settings_path + ": No such file or directory");
}

}  // namespace
