// The settings a batch run smooths with, from its options: a first run's, a
// settings file's (short or damaged), the shade rows derived or given, and
// the settings file it saves.
#include "tools/batch/batch_settings.h"

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "model/settings_layout.h"
#include "shades/default_palette.h"
#include "shades/shade_rows.h"
#include "support/scratch_directory.h"

namespace {

using Row = std::array<uint8_t, 16>;

batch::BatchOptions parsed(std::vector<std::string> words) {
    words.push_back("in.frm");
    words.push_back("out.frm");
    return batch::parse_options(words);
}

Row row_of(const uint8_t (&row)[16]) {
    Row r;
    std::copy(std::begin(row), std::end(row), r.begin());
    return r;
}

class BatchSettingsTest : public test::ScratchDirectoryTest {
  protected:
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> read(const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(BatchSettingsTest, AFirstRunWithTargetsDerivesTheRowsForTheLowestTarget) {
    const batch::RunSettings run =
        batch::run_settings(parsed({"--targets=12,5", "--weights=1,2,3"}), shades::default_palette);
    const smooth::Options o = run.engine_options();
    EXPECT_EQ(o.targets, (1 << 5) | (1 << 12));
    EXPECT_TRUE(o.round);
    EXPECT_TRUE(o.no_minimum);
    EXPECT_TRUE(o.diagonal);
    EXPECT_FALSE(o.per_colour);
    EXPECT_EQ(o.weights[0], 1);
    EXPECT_EQ(o.weights[1], 2);
    EXPECT_EQ(o.weights[2], 3);
    const shades::ShadeRows rows = shades::derive_shade_rows(5, shades::default_palette);
    EXPECT_EQ(row_of(o.shade_row_1), row_of(rows.row_1));
    EXPECT_EQ(row_of(o.shade_row_2), row_of(rows.row_2));
}

TEST_F(BatchSettingsTest, ASkippedLevelKeepsItsRowAndGivenRowsComeLast) {
    const Row identity = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const batch::RunSettings skipped =
        batch::run_settings(parsed({"--targets=15", "--skip-shade-2"}), shades::default_palette);
    EXPECT_EQ(row_of(skipped.engine_options().shade_row_1),
              row_of(shades::derive_shade_rows(15, shades::default_palette).row_1));
    EXPECT_EQ(row_of(skipped.engine_options().shade_row_2), identity);

    const batch::RunSettings given = batch::run_settings(
        parsed({"--targets=15", "--derive-from=3", "--shade-2=9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9"}),
        shades::default_palette);
    EXPECT_EQ(row_of(given.engine_options().shade_row_1),
              row_of(shades::derive_shade_rows(3, shades::default_palette).row_1));
    EXPECT_EQ(row_of(given.engine_options().shade_row_2),
              (Row{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
}

// A short file fills the settings as far as it reaches; the rest are those
// before any file (all 0, cell i of each row colour i), not a first run's.
// Its panel position off the screen starts at 0, 0.
TEST_F(BatchSettingsTest, AShortSettingsFileFillsAsFarAsItReaches) {
    std::vector<uint8_t> bytes(model::counters_at + 4, 0);
    bytes[model::panel_x_at] = 0x40;  // 320, 320: the panel would hang off the bottom
    bytes[model::panel_x_at + 1] = 0x01;
    bytes[model::panel_y_at] = 0x40;
    bytes[model::panel_y_at + 1] = 0x01;
    bytes[model::options_at + model::opt_per_colour] = 1;
    bytes[model::options_at + model::target_colours + 7] = 1;
    bytes[model::counters_at + 2] = 6;  // counter 1: the first weight
    write("short.prm", bytes);
    const batch::RunSettings run =
        batch::run_settings(parsed({"--settings=" + path("short.prm")}), shades::default_palette);
    EXPECT_TRUE(run.from_file);
    EXPECT_EQ(run.settings.panel_x, 0);
    EXPECT_EQ(run.settings.panel_y, 0);
    const smooth::Options o = run.engine_options();
    EXPECT_TRUE(o.per_colour);
    EXPECT_FALSE(o.round);
    EXPECT_EQ(o.targets, 1 << 7);
    EXPECT_EQ(o.weights[0], 6);
    EXPECT_EQ(o.weights[1], 0);
    EXPECT_EQ(row_of(o.shade_row_1), (Row{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(BatchSettingsTest, AMissingSettingsFileIsAFileFailureNamingIt) {
    try {
        batch::run_settings(parsed({"--settings=" + path("none.prm")}), shades::default_palette);
        FAIL() << "no failure";
    } catch (const batch::Failure& failure) {
        EXPECT_EQ(failure.status, batch::exit_file);
        EXPECT_NE(std::string(failure.what()).find(path("none.prm")), std::string::npos)
            << failure.what();
    }
}

// Without a settings file the saved one has the panel at 0, 0 and every
// preset slot holding the settings of the run; with one, its presets stay.
TEST_F(BatchSettingsTest, TheSavedSettingsAreThoseASessionWouldEndWith) {
    const batch::RunSettings run =
        batch::run_settings(parsed({"--targets=4", "--per-colour"}), shades::default_palette);
    run.save(path("saved.prm"));
    const std::vector<uint8_t> saved = read("saved.prm");
    ASSERT_EQ(saved.size(), static_cast<size_t>(model::settings_file_bytes));
    for (int n = 0; n < model::preset_count; ++n) {
        for (int i = 0; i < model::option_count; ++i) {
            EXPECT_EQ(saved[model::preset_options_at + model::option_count * n + i],
                      saved[model::options_at + i])
                << "slot " << n << " option " << i;
        }
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(saved[model::preset_shade_1_at + 16 * n + i], saved[model::shade_1_at + i]);
    }
    EXPECT_EQ(saved[model::options_at + model::opt_per_colour], 1);
    EXPECT_EQ(saved[model::options_at + model::target_colours + 4], 1);

    std::vector<uint8_t> with_presets = saved;
    with_presets[model::preset_options_at] = 0x77;
    write("with_presets.prm", with_presets);
    batch::run_settings(parsed({"--settings=" + path("with_presets.prm"), "--targets=9"}),
                        shades::default_palette)
        .save(path("again.prm"));
    const std::vector<uint8_t> again = read("again.prm");
    ASSERT_EQ(again.size(), static_cast<size_t>(model::settings_file_bytes));
    EXPECT_EQ(again[model::preset_options_at], 0x77);
    EXPECT_EQ(again[model::options_at + model::target_colours + 9], 1);
    EXPECT_EQ(again[model::options_at + model::target_colours + 4], 0);
}

}  // namespace
