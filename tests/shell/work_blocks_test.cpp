// The work blocks while the program runs: what is held after the main and the
// undo blocks have been taken, for every amount of free memory that matters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "panel/button.h"
#include "panel/program_panel.h"
#include "shell/shell_fixture.h"
#include "shell/work_blocks.h"
#include "workspace/work_buffers.h"

namespace {

struct HeldCase {
    const char* name;
    uint32_t free_bytes;
    bool fatal;           // message 2: nothing may be held afterwards
    uint32_t held_bytes;  // after both allocation steps
    bool undo;
};

void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.name;
}

class WorkBlocksTest : public shelltest::ShellTest,
                       public ::testing::WithParamInterface<HeldCase> {};

// A failed undo step gives back the first undo block at once, not at the
// end: the run holds exactly the three main blocks.
TEST_P(WorkBlocksTest, HoldsTheMainBlocksAndBothUndoBlocksOrNone) {
    const HeldCase& c = GetParam();
    machine::Config config = default_config();
    config.free_memory_bytes = c.free_bytes;
    reboot(config);
    const machine::FarHeap& heap = pc98().far_heap();

    bool ended = false;
    try {
        shell::allocate_main_blocks();
        shell::allocate_undo_blocks();
    } catch (const machine::ProgramExit& exit) {
        ended = true;
        EXPECT_EQ(exit.status, 1);
    }

    EXPECT_EQ(ended, c.fatal);
    EXPECT_EQ(heap.used_bytes(), c.held_bytes);
    const panel::Button& undo = panel::program_panel[panel::undo_button];
    if (c.fatal) {
        EXPECT_EQ(heap.block_count(), 0u);
        EXPECT_EQ(
            captured_error(),
            shelltest::sjis("なめらかちゃん un.004   By ZEP\n\nメモリが足らないですぅ。(;_;)\n"));
        return;
    }
    EXPECT_EQ(workspace::work.shade_mask_2, workspace::work.shade_block + 32000);
    EXPECT_EQ(workspace::work.target_mask, workspace::work.select_block + 32000);
    if (c.undo) {
        EXPECT_EQ(heap.block_count(), 5u);
        EXPECT_EQ(captured_error(), "");
        EXPECT_EQ(workspace::work.undo_planes[0], workspace::work.undo_block_1);
        EXPECT_EQ(workspace::work.undo_planes[1], workspace::work.undo_block_1 + 32000);
        EXPECT_EQ(workspace::work.undo_planes[2], workspace::work.undo_block_2);
        EXPECT_EQ(workspace::work.undo_planes[3], workspace::work.undo_block_2 + 32000);
        EXPECT_EQ(undo.state, 0);
        EXPECT_EQ(undo.style, panel::style_no_right);
    } else {
        EXPECT_EQ(heap.block_count(), 3u);
        EXPECT_EQ(captured_error(), shelltest::sjis("アンドゥのメモリが足らないですぅ。(;_;)\n"));
        EXPECT_EQ(workspace::work.undo_block_1, nullptr);
        EXPECT_EQ(workspace::work.undo_block_2, nullptr);
        EXPECT_EQ(workspace::work.undo_planes[0], nullptr);
        EXPECT_EQ(undo.state, panel::state_on);
        EXPECT_EQ(undo.style, panel::style_no_right | panel::style_no_left);
    }

    // Shutdown gives everything back; a second release finds only nulls.
    shell::free_buffers();
    shell::free_undo_blocks();
    EXPECT_EQ(heap.used_bytes(), 0u);
    EXPECT_EQ(workspace::work.shade_block, nullptr);
    EXPECT_EQ(workspace::work.select_block, nullptr);
    EXPECT_EQ(workspace::work.scratch_mask, nullptr);
    shell::free_buffers();
    shell::free_undo_blocks();
    EXPECT_EQ(heap.block_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, WorkBlocksTest,
    ::testing::Values(HeldCase{"no_second_block", 127999, true, 0, false},
                      HeldCase{"no_scratch_mask", 159999, true, 0, false},
                      HeldCase{"no_first_undo_block", 223999, false, 160000, false},
                      HeldCase{"no_second_undo_block", 287999, false, 160000, false},
                      HeldCase{"everything", 288000, false, 288000, true}),
    [](const ::testing::TestParamInfo<HeldCase>& test) { return std::string(test.param.name); });

}  // namespace
