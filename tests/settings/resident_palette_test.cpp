// The resident palette program's table, installed and changed by pc98vm on a
// machine with a state directory, is read in place while the program runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/palette.h"
#include "settings/settings_fixture.h"

namespace {

// Runs pc98vm as a separate process on a state directory, boots the test machine on that same
// directory, and checks which table find_resident_palette makes active. The palette must be
// installed before the reboot and the search must come after it. One test then changes the table
// from outside; the other removes it first and expects the default palette and a message.
class ResidentPaletteTest : public settingstest::SettingsTest {
  protected:
    std::string pc98vm() const { return std::string(SMOOTH98_BINARY_DIR) + "/src/pc98vm"; }

    // PC98_STATE is set for this one command only. File names inside the arguments need their own
    // quotes, and 0 means success.
    int run_pc98vm(const std::string& arguments) {
        std::string command = "PC98_STATE='" + state_dir() + "' '" + pc98vm() + "' " + arguments;
        return std::system(command.c_str());
    }
    std::string state_dir() const { return directory() + "/state"; }

    std::string palette_file(const char* name, int seed) {
        std::vector<uint8_t> table(48);
        for (int i = 0; i < 48; ++i) {
            // Seeds 1 and 7 differ in every byte: the tables begin 1, 6, 11 and 7, 12, 1.
            table[i] = static_cast<uint8_t>((i * 5 + seed) % 16);
        }
        std::string path = directory() + "/" + name;
        settingstest::write_bytes(path, table);
        return path;
    }
};

TEST_F(ResidentPaletteTest, ChangeMadeByPaletteSetAfterStartIsSeen) {
    ASSERT_TRUE(std::filesystem::exists(pc98vm())) << "pc98vm is built with the tests";
    std::string first = palette_file("first.pal", 1);
    std::string second = palette_file("second.pal", 7);
    ASSERT_EQ(run_pc98vm("palette install '" + first + "'"), 0);
    // A session would keep pc98vm out; on a state used as pc98vm uses it, the
    // two share the table.
    machine::Config config = default_config();
    config.state_dir = state_dir();
    config.state_use = machine::StateUse::change;
    reboot(config);

    settings::find_resident_palette();

    ASSERT_NE(settings::active_palette, settings::default_palette);
    EXPECT_EQ(std::vector<uint8_t>(settings::active_palette, settings::active_palette + 48),
              settingstest::read_bytes(first));
    EXPECT_EQ(captured_error(), "");

    ASSERT_EQ(run_pc98vm("palette set '" + second + "'"), 0);

    EXPECT_EQ(std::vector<uint8_t>(settings::active_palette, settings::active_palette + 48),
              settingstest::read_bytes(second));
}

TEST_F(ResidentPaletteTest, RemovedPaletteLeavesAFreeBlockThatIsSkipped) {
    ASSERT_TRUE(std::filesystem::exists(pc98vm())) << "pc98vm is built with the tests";
    ASSERT_EQ(run_pc98vm("palette install '" + palette_file("p.pal", 3) + "'"), 0);
    ASSERT_EQ(run_pc98vm("palette remove"), 0);
    machine::Config config = default_config();
    config.state_dir = state_dir();
    reboot(config);

    settings::find_resident_palette();

    EXPECT_EQ(settings::active_palette, settings::default_palette);
    EXPECT_EQ(captured_error(), settingstest::sjis("常駐パレットがないですぅ。(;_;)\n"));
}

}  // namespace
