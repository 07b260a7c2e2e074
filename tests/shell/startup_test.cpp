// Start-up through main on the in-memory machine: the fatal checks, the
// resident palette walk, the work blocks, the disabled buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "panel/button.h"
#include "panel/program_panel.h"
#include "platform/dos.h"
#include "settings/palette.h"
#include "shell/shell_fixture.h"
#include "workspace/work_buffers.h"

namespace {

using shelltest::ExitState;
using shelltest::sjis;

const std::string banner = sjis("なめらかちゃん un.004   By ZEP\n\n");
const std::string no_mouse = sjis("マウス・ドライバーが無いですぅ。(;_;)\n");
const std::string no_arguments = sjis("パラメータは要らないんですぅ。(;_;)\n");
const std::string no_memory = sjis("メモリが足らないですぅ。(;_;)\n");
const std::string broken_chain = sjis("ﾒﾓﾘ･ｺﾝﾄﾛｰﾙ･ﾌﾞﾛｯｸが壊れてるようですぅ。(;_;)\n");
const std::string no_palette = sjis("常駐パレットがないですぅ。(;_;)\n");
const std::string no_undo = sjis("アンドゥのメモリが足らないですぅ。(;_;)\n");

class StartupTest : public shelltest::ShellTest {
  protected:
    // A picture that is not all zero, to see whether start-up touches the planes.
    void paint_something() {
        for (int p = 0; p < 4; ++p) {
            for (int i = 0; i < 32000; i += 7) {
                plane(p)[i] = static_cast<uint8_t>(i * (p + 3));
            }
        }
    }
};

// A fatal end happens before the graphics set-up and before any settings are
// touched: the picture and the settings file stay as they were.
struct FatalCase {
    const char* name;
    std::vector<std::string> arguments;
    bool mouse;
    std::vector<shelltest::Block> chain;  // empty: the machine's own
    const std::string* message;
};

void PrintTo(const FatalCase& c, std::ostream* os) {
    *os << c.name;
}

class FatalStartTest : public StartupTest, public ::testing::WithParamInterface<FatalCase> {};

// Status 1: a fatal end is a failure (a DOS program of its kind returned 0,
// which told a refused start from a normal end by nothing).
TEST_P(FatalStartTest, PrintsBannerAndMessageAndEndsWithStatusOne) {
    const FatalCase& c = GetParam();
    if (!c.mouse) {
        machine::Config config = default_config();
        config.mouse = machine::MouseMode::none;
        reboot(config);
    }
    if (!c.chain.empty()) {
        write_chain(0x2000, c.chain);
    }
    paint_something();
    std::vector<uint8_t> before = planes_now();

    ExitState exit = run_main(c.arguments);

    EXPECT_EQ(exit.status, 1);
    EXPECT_EQ(exit.console, banner + *c.message);
    EXPECT_FALSE(exit.crt_bios_called);
    EXPECT_FALSE(exit.display_on);
    EXPECT_TRUE(exit.planes == before) << "the picture was changed";
    EXPECT_EQ(exit.far_blocks_in_use, 0u);
    EXPECT_FALSE(shelltest::file_exists(settings_file()));
}

using B = shelltest::Block;

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalStartTest,
    ::testing::Values(
        FatalCase{"one_argument", {"x"}, true, {}, &no_arguments},
        FatalCase{"two_arguments", {"-h", "file"}, true, {}, &no_arguments},
        FatalCase{"empty_argument", {""}, true, {}, &no_arguments},
        FatalCase{"no_mouse", {}, false, {}, &no_mouse},
        FatalCase{"no_mouse_with_arguments", {"x"}, false, {}, &no_mouse},
        FatalCase{"first_block_bad_type", {}, true, {{'m', 8, 16}, {'Z', 8, 16}}, &broken_chain},
        FatalCase{"bad_type_before_signature",
                  {},
                  true,
                  {{'M', 8, 16}, {'M', 0, 32}, {'A', 8, 16}, {'Z', 9, 16, true}},
                  &broken_chain},
        FatalCase{
            "bad_type_in_last_place", {}, true, {{'M', 8, 16}, {0, 9, 16, true}}, &broken_chain},
        // size FFFFh: segment + size + 1 is the block itself again.
        FatalCase{"block_points_at_itself", {}, true, {{'M', 8, 0xffff}}, &broken_chain},
        // 2000h + F000h + 1 wraps to 1001h, below the block.
        FatalCase{"block_points_back", {}, true, {{'M', 8, 0xf000}}, &broken_chain},
        // 2000h + 8000h + 1 = A001h, past conventional memory (A000h).
        FatalCase{"block_points_past_memory", {}, true, {{'M', 8, 0x8000}}, &broken_chain},
        FatalCase{"block_points_at_memory_end", {}, true, {{'M', 8, 0x7fff}}, &broken_chain}),
    [](const ::testing::TestParamInfo<FatalCase>& test) { return std::string(test.param.name); });

// The walk: which block's table becomes the active palette, and the message
// when there is none. Each chain starts at 2000h.
struct PaletteCase {
    const char* name;
    std::vector<shelltest::Block> chain;
    int found;  // index of the block whose table is used; -1: default_palette
};

void PrintTo(const PaletteCase& c, std::ostream* os) {
    *os << c.name;
}

class PaletteWalkTest : public StartupTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(PaletteWalkTest, UsesTheTableOfTheFirstOwnedBlockWithTheSignature) {
    const PaletteCase& c = GetParam();
    std::vector<uint16_t> segments = write_chain(0x2000, c.chain);
    const uint8_t* expected = settings::default_palette;
    if (c.found >= 0) {
        expected = platform::dos_pointer(static_cast<uint16_t>(segments[c.found] + 1), 16);
    }

    ExitState exit = run_main();

    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(exit.console, c.found >= 0 ? "" : no_palette);
    EXPECT_EQ(settings::active_palette, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteWalkTest,
    ::testing::Values(
        PaletteCase{"only_block", {{'Z', 8, 64, true}}, 0},
        PaletteCase{"first_of_two", {{'M', 8, 64, true}, {'Z', 9, 64, true}}, 0},
        PaletteCase{"in_the_last_block", {{'M', 8, 16}, {'M', 0, 16}, {'Z', 9, 64, true}}, 2},
        PaletteCase{"free_block_skipped", {{'M', 0, 64, true}, {'Z', 9, 64}}, -1},
        PaletteCase{"free_block_skipped_then_found",
                    {{'M', 0, 64, true}, {'M', 8, 64, true}, {'Z', 9, 16}},
                    1},
        PaletteCase{"free_last_block_skipped", {{'M', 8, 16}, {'Z', 0, 64, true}}, -1},
        PaletteCase{"none", {{'M', 8, 16}, {'M', 0, 16}, {'Z', 9, 16}}, -1},
        // The walk stops at the table: a break behind it is never reached.
        PaletteCase{"found_before_a_broken_block", {{'M', 8, 64, true}, {'X', 9, 16}}, 0},
        // The last block ends the walk before any next segment is formed.
        PaletteCase{"last_block_of_any_size", {{'M', 8, 16}, {'Z', 9, 0xffff}}, -1}),
    [](const ::testing::TestParamInfo<PaletteCase>& test) { return std::string(test.param.name); });

TEST_F(StartupTest, MachineWithoutResidentPaletteUsesTheDefault) {
    ExitState exit = run_main();

    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(exit.console, no_palette);
    EXPECT_EQ(settings::active_palette, settings::default_palette);
    EXPECT_TRUE(exit.display_on);
}

TEST_F(StartupTest, SignatureNeedsItsTerminatingZero) {
    std::vector<uint16_t> segments = write_chain(0x2000, {{'Z', 8, 64, true}});
    block_data(segments[0])[9] = 'X';  // "pal98 grbX"

    ExitState exit = run_main();

    EXPECT_EQ(exit.console, no_palette);
    EXPECT_EQ(settings::active_palette, settings::default_palette);
}

TEST_F(StartupTest, DefaultPaletteHasBlackAtEightAndFullLevelsAbove) {
    const uint8_t expected[48] = {0, 0, 0,  0,  0,  8, 0, 8,  0, 0,  8,  8,  8, 0,  0,  8,
                                  0, 8, 8,  8,  0,  8, 8, 8,  0, 0,  0,  0,  0, 15, 0,  15,
                                  0, 0, 15, 15, 15, 0, 0, 15, 0, 15, 15, 15, 0, 15, 15, 15};
    EXPECT_EQ(std::memcmp(settings::default_palette, expected, 48), 0);
}

TEST_F(StartupTest, ResidentTableIsUsedInPlace) {
    std::vector<uint16_t> segments = write_chain(0x2000, {{'M', 8, 16}, {'Z', 9, 64, true}});
    uint8_t* table = block_data(segments[1]) + 16;
    for (int i = 0; i < 48; ++i) {
        table[i] = static_cast<uint8_t>(i % 16);
    }
    settings::find_resident_palette();
    ASSERT_EQ(std::memcmp(settings::active_palette, table, 48), 0);

    // The resident program changes its table later: the change is seen.
    table[0] = 15;
    table[47] = 3;
    EXPECT_EQ(settings::active_palette[0], 15);
    EXPECT_EQ(settings::active_palette[47], 3);
}

// The undo message and the disabled buttons.
TEST_F(StartupTest, RerunButtonIsDisabledAfterStartEvenWithASettingsFile) {
    std::vector<uint8_t> settings(339, 0);
    shelltest::write_bytes(settings_file(), settings);

    ExitState exit = run_main();

    EXPECT_EQ(exit.status, 0);
    const panel::Button& rerun = panel::program_panel[panel::rerun_button];
    EXPECT_EQ(rerun.state, panel::state_on);
    EXPECT_EQ(rerun.style, panel::style_no_right | panel::style_no_left);
    const panel::Button& undo = panel::program_panel[panel::undo_button];
    EXPECT_EQ(undo.state, 0);
    EXPECT_EQ(undo.style, panel::style_no_right);
}

// The picture found at start is the first undo state: an undo pressed before
// anything else has changed the picture gives that same picture back.
TEST_F(StartupTest, UndoRightAfterStartGivesBackTheStartPicture) {
    machine::Config config = default_config();
    config.input_script_text = "click left 214 8\nidle 3\n";  // the undo button, record 11
    reboot(config);
    write_chain(0x2000, {{'Z', 8, 64, true}});
    paint_something();
    std::vector<uint8_t> before = planes_now();

    ExitState exit = run_main();

    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(exit.console, "");
    EXPECT_TRUE(exit.planes == before) << "undo did not give back the start picture";
}

struct MemoryCase {
    const char* name;
    uint32_t free_bytes;
    bool fatal;  // message 2
    bool undo;   // both undo blocks obtained
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class MemoryTest : public StartupTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(MemoryTest, MainBlocksAreFatalUndoBlocksAreNot) {
    const MemoryCase& c = GetParam();
    machine::Config config = default_config();
    config.free_memory_bytes = c.free_bytes;
    reboot(config);
    write_chain(0x2000, {{'Z', 8, 64, true}});  // no palette message in the way

    ExitState exit = run_main();

    EXPECT_EQ(exit.status, c.fatal ? 1 : 0);
    // The graphics screen is switched on before the memory is taken.
    EXPECT_TRUE(exit.crt_bios_called);
    EXPECT_TRUE(exit.display_on);
    // Whatever was taken has been given back by the end, fatal or not.
    EXPECT_EQ(exit.far_blocks_in_use, 0u);
    EXPECT_EQ(exit.far_bytes_in_use, 0u);
    const panel::Button& undo = panel::program_panel[panel::undo_button];
    if (c.fatal) {
        EXPECT_EQ(exit.console, banner + no_memory);
        EXPECT_FALSE(shelltest::file_exists(settings_file()));
    } else if (!c.undo) {
        EXPECT_EQ(exit.console, no_undo);
        EXPECT_EQ(undo.state, panel::state_on);
        EXPECT_EQ(undo.style, panel::style_no_right | panel::style_no_left);
        EXPECT_EQ(workspace::work.undo_block_1, nullptr);
        EXPECT_TRUE(shelltest::file_exists(settings_file()));
    } else {
        EXPECT_EQ(exit.console, "");
        EXPECT_EQ(undo.state, 0);
        EXPECT_EQ(undo.style, panel::style_no_right);
        EXPECT_TRUE(shelltest::file_exists(settings_file()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryTest,
    ::testing::Values(MemoryCase{"nothing_free", 0, true, false},
                      MemoryCase{"first_block_only", 64000, true, false},
                      MemoryCase{"two_blocks_only", 128000, true, false},
                      MemoryCase{"one_byte_short", 159999, true, false},
                      MemoryCase{"main_blocks_exactly", 160000, false, false},
                      MemoryCase{"one_undo_block", 224000, false, false},
                      MemoryCase{"one_byte_short_of_undo", 287999, false, false},
                      MemoryCase{"everything", 288000, false, true},
                      MemoryCase{"default_budget", 560000, false, true}),
    [](const ::testing::TestParamInfo<MemoryCase>& test) { return std::string(test.param.name); });

}  // namespace
