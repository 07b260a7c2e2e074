#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "machine/pc98.h"
#include "machine/state_store.h"
#include "platform/mouse.h"
#include "support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;

class StateTest : public test::MachineTest {
  protected:
    void SetUp() override {
        test::MachineTest::SetUp();
        directory_ = fs::temp_directory_path() /
                     ("smooth98-state-" + std::to_string(getpid()) + "-" + test_name());
        fs::remove_all(directory_);
    }
    void TearDown() override {
        test::MachineTest::TearDown();
        fs::remove_all(directory_);
    }
    static std::string test_name() {
        return testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    machine::Config persistent() {
        machine::Config config = default_config();
        config.state_dir = directory_;
        return config;
    }
    std::string error_of_boot(const machine::Config& config) {
        try {
            reboot(config);
        } catch (const machine::MachineError& error) {
            return error.what();
        }
        return "booted";
    }
    std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path directory_;
};

TEST_F(StateTest, ANewDirectoryGetsFreshFilesWithHeaders) {
    reboot(persistent());
    EXPECT_EQ(fs::file_size(directory_ / "vram"), 16u + 131072u);
    EXPECT_EQ(fs::file_size(directory_ / "palette"), 16u + 48u);
    EXPECT_EQ(fs::file_size(directory_ / "dosmem"), 16u + 655360u);
    EXPECT_EQ(contents(directory_ / "vram").substr(0, 16),
              std::string("SM98VRAM\1\0\0\0\0\0\2\0", 16));
    EXPECT_EQ(contents(directory_ / "palette").substr(0, 16),
              std::string("SM98PALT\1\0\0\0\x30\0\0\0", 16));
    EXPECT_EQ(std::memcmp(palette_registers(), machine::power_on_palette, 48), 0);
    EXPECT_EQ(pc98().dos_memory().walk().size(), 5u);
}

TEST_F(StateTest, PlanesPaletteAndDosMemoryOutliveTheMachine) {
    reboot(persistent());
    set_pixel(639, 399, 9);
    pc98().palette().bytes()[47] = 3;
    uint16_t block = pc98().dos_memory().allocate(4, "PAL98");
    ASSERT_NE(block, 0);
    reboot(persistent());
    EXPECT_EQ(pixel(639, 399), 9);
    EXPECT_EQ(palette_registers()[47], 3);
    std::vector<machine::MemoryBlock> chain = pc98().dos_memory().walk();
    ASSERT_EQ(chain.size(), 6u);
    EXPECT_EQ(chain[4].mcb_segment + 1, block);
    EXPECT_EQ(chain[4].name, "PAL98");
}

TEST_F(StateTest, TwoMachinesOnOneDirectorySeeEachOthersWrites) {
    reboot(persistent());
    std::unique_ptr<machine::StateStore> other = machine::StateStore::open_directory(directory_);
    EXPECT_FALSE(other->created(machine::StateRegion::vram));
    other->bytes(machine::StateRegion::vram)[0] = 0x80;
    EXPECT_EQ(pixel(0, 0), 1);
    set_pixel(1, 0, 2);
    EXPECT_EQ(other->bytes(machine::StateRegion::vram)[32768], 0x40);
}

TEST_F(StateTest, AFileWithAWrongHeaderOrSizeIsReportedAndKept) {
    reboot(persistent());
    machine::power_off();
    const fs::path vram = directory_ / "vram";
    const fs::path palette = directory_ / "palette";
    std::string good_palette = contents(palette);

    std::string damaged = contents(vram);
    damaged[3] = 'X';
    std::ofstream(vram, std::ios::binary) << damaged;
    EXPECT_EQ(error_of_boot(persistent()),
              "state file " + vram.string() +
                  " has a wrong header (not a smooth98 vram file of version 1; left as it is; "
                  "pc98vm clear --force makes a new one)");
    EXPECT_EQ(contents(vram), damaged);

    std::ofstream(vram, std::ios::binary) << damaged.substr(0, 1000);
    damaged[3] = '8';
    EXPECT_EQ(error_of_boot(persistent()),
              "state file " + vram.string() +
                  " has 1000 bytes, expected 131088 (left as it is; pc98vm clear --force "
                  "makes a new one)");
    EXPECT_EQ(fs::file_size(vram), 1000u);
    EXPECT_EQ(contents(palette), good_palette);
}

TEST_F(StateTest, RecreatingReplacesOnlyTheDamagedFiles) {
    reboot(persistent());
    pc98().palette().bytes()[0] = 7;
    machine::power_off();
    std::ofstream(directory_ / "dosmem", std::ios::binary) << "junk";
    std::vector<std::string> recreated = machine::recreate_damaged_state(directory_);
    ASSERT_EQ(recreated.size(), 1u);
    EXPECT_EQ(recreated[0], (directory_ / "dosmem").string());
    reboot(persistent());
    EXPECT_EQ(palette_registers()[0], 7);
    EXPECT_EQ(pc98().dos_memory().walk().size(), 5u);
}

TEST_F(StateTest, ADirectoryThatCannotBeCreatedOrWrittenIsReported) {
    if (geteuid() == 0) {
        // root writes everywhere; a path under a regular file still fails.
        fs::create_directories(directory_.parent_path());
        std::ofstream(directory_.string() + "-file") << "x";
        machine::Config config = default_config();
        config.state_dir = directory_.string() + "-file/state";
        EXPECT_EQ(error_of_boot(config).rfind(
                      "cannot create state directory " + config.state_dir + ": ", 0),
                  0u);
        fs::remove(directory_.string() + "-file");
        return;
    }
    fs::create_directories(directory_);
    fs::permissions(directory_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(error_of_boot(persistent()),
              "cannot write state directory " + directory_.string() + ": Permission denied");
    fs::permissions(directory_, fs::perms::owner_all);
}

TEST_F(StateTest, AnEmptyFileCountsAsNew) {
    fs::create_directories(directory_);
    std::ofstream(directory_ / "palette").close();
    reboot(persistent());
    EXPECT_EQ(std::memcmp(palette_registers(), machine::power_on_palette, 48), 0);
    EXPECT_TRUE(pc98().state().created(machine::StateRegion::palette));
    EXPECT_TRUE(pc98().state().created(machine::StateRegion::vram));
}

}  // namespace

namespace {

class SharedStateTest : public StateTest {};

TEST_F(SharedStateTest, AChangeByAnotherProgramMovesTheScreenGeneration) {
    reboot(persistent());
    machine::Monitor monitor;
    pc98().attach_monitor(&monitor);
    platform::mouse_present();
    auto after_polls = [&](int polls) {
        uint64_t before = pc98().screen_generation();
        for (int i = 0; i < polls; ++i)
            platform::poll_mouse();
        return pc98().screen_generation() - before;
    };
    after_polls(16);  // the first look takes in the picture as it is
    EXPECT_EQ(after_polls(32), 0u);
    std::unique_ptr<machine::StateStore> other = machine::StateStore::open_directory(directory_);
    other->bytes(machine::StateRegion::vram)[100] = 0x81;
    EXPECT_EQ(after_polls(15), 0u);
    EXPECT_EQ(after_polls(1), 1u);
    other->bytes(machine::StateRegion::palette)[47] = 1;
    EXPECT_EQ(after_polls(16), 1u);
    EXPECT_EQ(after_polls(16), 0u);
    pc98().attach_monitor(nullptr);
}

}  // namespace
