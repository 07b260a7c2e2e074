#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "machine/console.h"
#include "machine/pc98.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "support/machine_fixture.h"

namespace {

class MachineCoreTest : public test::MachineTest {};

TEST_F(MachineCoreTest, ShiftJisBecomesUtf8WithHalfWidthKatakana) {
    const struct {
        std::string sjis, utf8;
    } cases[] = {
        {"\x83\x7d\x83\x45\x83\x58", "マウス"},
        {"\xd2\xd3\xd8\xa5\xba\xdd\xc4\xdb\xb0\xd9", "ﾒﾓﾘ･ｺﾝﾄﾛｰﾙ"},
        {"(;_;)\n", "(;_;)\n"},
        {"\x82\xa0\x82", "あ?"},  // a cut-off last character
    };
    for (const auto& c : cases)
        EXPECT_EQ(machine::shift_jis_to_utf8(c.sjis), c.utf8);
}

TEST_F(MachineCoreTest, PlaneWritesWhileTheCursorIsShownAreCounted) {
    platform::mouse_present();
    platform::write_plane(platform::Plane::b, 0, 1);
    EXPECT_EQ(cursor_visible_writes(), 0u);
    platform::mouse_cursor(1);
    platform::write_plane(platform::Plane::i, 0, 1);
    platform::grcg_set(3);
    platform::write_plane(platform::Plane::b, 1, 0xff);
    platform::grcg_off();
    platform::read_plane(platform::Plane::b, 0);
    uint8_t dos_byte = 0;
    pc98().write_memory(0x1000, 0, dos_byte);  // conventional memory is not a plane
    EXPECT_EQ(cursor_visible_writes(), 2u);
    platform::mouse_cursor(0);
    platform::write_plane(platform::Plane::b, 2, 1);
    EXPECT_EQ(cursor_visible_writes(), 2u);
}

TEST_F(MachineCoreTest, TheReportTellsWhatTheProgramDid) {
    std::string report = std::filesystem::temp_directory_path() /
                         ("smooth98-report-" + std::to_string(getpid()) + ".txt");
    machine::Config config = default_config();
    config.report_path = report;
    config.has_input_script = true;
    config.input_script_text = "idle 5\n";
    reboot(config);
    platform::mouse_present();
    platform::mouse_cursor(1);
    platform::poll_mouse();
    platform::poll_mouse();
    // A mark drawn and not taken off before its close; a second one never closed.
    platform::open_marks();
    platform::write_plane(platform::Plane::b, 0, 1);
    platform::close_marks();
    platform::open_marks();
    platform::grcg_set(1);
    platform::poll_mouse();
    platform::grcg_off();
    platform::read_key();
    machine::power_off();
    std::ifstream in(report);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(report);
    EXPECT_EQ(text,
              "exit_status: none\n"
              "cursor_visible_writes: 1\n"
              "cursor_counter_start: -1\n"
              "cursor_counter_end: 0\n"
              "cursor_balanced: no\n"
              "grcg_mode_at_polls: 00=2 c0=1\n"
              "grcg_mode_most_seen: 00\n"
              "polls: 3\n"
              "key_reads: 1\n"
              "marks_balanced: no\n"
              "marks_left: 1\n");
}

TEST_F(MachineCoreTest, DosAllocationSplitsTheFreeBlockAndFreeingKeepsTheBytes) {
    machine::DosMemory& dos = pc98().dos_memory();
    uint16_t block = dos.allocate(4, "PAL98");
    ASSERT_NE(block, 0);
    std::memcpy(dos.pointer(block, 0), "pal98 grb", 10);
    EXPECT_EQ(dos.find_signature("pal98 grb"), block);
    std::vector<machine::MemoryBlock> chain = dos.walk();
    ASSERT_EQ(chain.size(), 6u);
    EXPECT_EQ(chain[4].type, 'M');
    EXPECT_EQ(chain[4].owner, block);
    EXPECT_EQ(chain[4].paragraphs, 4);
    EXPECT_EQ(chain[5].type, 'Z');
    EXPECT_EQ(chain[5].owner, 0);
    EXPECT_EQ(chain[5].mcb_segment + chain[5].paragraphs + 1, 0xa000);

    dos.free(block);
    EXPECT_EQ(dos.find_signature("pal98 grb"), 0);  // a free block is never taken
    EXPECT_EQ(std::memcmp(dos.pointer(block, 0), "pal98 grb", 10), 0);
    EXPECT_EQ(dos.allocate(4, "PAL98"), block);  // first fit takes the same place again
    dos.free(block);
    EXPECT_EQ(dos.allocate(8, "BIG"), block);  // joined with the free block behind it
}

TEST_F(MachineCoreTest, ABrokenChainIsSeenByTheWalk) {
    machine::DosMemory& dos = pc98().dos_memory();
    std::vector<machine::MemoryBlock> chain = dos.walk();
    dos.bytes()[chain[2].mcb_segment * 16] = 'X';
    bool broken = false;
    EXPECT_EQ(dos.walk(&broken).size(), 2u);
    EXPECT_TRUE(broken);

    // A size that runs past the end of memory ends the walk too.
    dos.format();
    uint8_t* first = dos.bytes() + machine::DosMemory::first_mcb_segment * 16;
    first[3] = 0xff;
    first[4] = 0xff;
    EXPECT_EQ(dos.walk(&broken).size(), 1u);
    EXPECT_TRUE(broken);
    dos.format();
    EXPECT_EQ(dos.walk(&broken).size(), 5u);
    EXPECT_FALSE(broken);
}

// A last block whose size runs past the end of memory (here one at the very
// top claiming four paragraphs): the walk lists it and calls the chain
// broken, and an allocation on it is refused without writing a byte, where
// it used to hand out the segment past memory and write a control block there.
// A chain whose only block is a free 'Z' one at `segment` with `paragraphs`.
void write_lone_block(machine::DosMemory& dos, uint16_t segment, uint16_t paragraphs) {
    uint8_t* lol = dos.pointer(machine::DosMemory::list_of_lists.segment,
                               machine::DosMemory::list_of_lists.offset - 2);
    lol[0] = static_cast<uint8_t>(segment);
    lol[1] = static_cast<uint8_t>(segment >> 8);
    uint8_t* mcb = dos.pointer(segment, 0);
    mcb[0] = 'Z';
    mcb[1] = mcb[2] = 0;
    mcb[3] = static_cast<uint8_t>(paragraphs);
    mcb[4] = static_cast<uint8_t>(paragraphs >> 8);
}

// Chains an allocation would write outside of what it may: a last block at
// the very top of memory claiming four paragraphs (allocate handed out the
// segment past memory and wrote a control block there), and a chain starting
// below the first block's place, over DOS's list of lists (a block handed out
// there overwrote the pointer to the chain itself). The walk lists the block
// and calls the chain broken; allocate refuses without writing a byte.
TEST_F(MachineCoreTest, NoBlockIsAllocatedOnABrokenChain) {
    const struct {
        const char* what;
        uint16_t segment;
        uint16_t paragraphs;
    } chains[] = {
        {"past the end", machine::dos_memory_end_segment - 1, 4},
        {"over the list of lists",
         static_cast<uint16_t>(machine::DosMemory::list_of_lists.segment - 1),
         static_cast<uint16_t>(machine::dos_memory_end_segment -
                               machine::DosMemory::list_of_lists.segment)},
    };
    for (const auto& c : chains) {
        SCOPED_TRACE(c.what);
        machine::DosMemory& dos = pc98().dos_memory();
        dos.format();
        write_lone_block(dos, c.segment, c.paragraphs);
        bool broken = false;
        const std::vector<machine::MemoryBlock> chain = dos.walk(&broken);
        ASSERT_EQ(chain.size(), 1u);
        EXPECT_EQ(chain[0].mcb_segment, c.segment);
        EXPECT_TRUE(broken);
        const std::vector<uint8_t> before(dos.bytes(), dos.bytes() + machine::dos_memory_bytes);
        EXPECT_EQ(dos.allocate(4, "PAL98"), 0);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), dos.bytes()));
    }
}

TEST_F(MachineCoreTest, PalettePortsSetTheRegisters) {
    platform::out_port(0xa8, 0x13);  // colour 3
    platform::out_port(0xaa, 0x01);
    platform::out_port(0xac, 0x12);
    platform::out_port(0xae, 0x0f);
    EXPECT_EQ(palette_registers()[9], 1);
    EXPECT_EQ(palette_registers()[10], 2);
    EXPECT_EQ(palette_registers()[11], 15);
}

struct InputMonitor : machine::Monitor {
    std::vector<int> waits;
    void pump_input(int may_wait_ms) override {
        waits.push_back(may_wait_ms);
        if (waits.size() == 3) machine::current().input_pointer(5, 6);
    }
};

TEST_F(MachineCoreTest, APollThatFindsNothingNewLetsTheMonitorWait) {
    InputMonitor monitor;
    pc98().attach_monitor(&monitor);
    platform::poll_mouse();
    platform::poll_mouse();
    EXPECT_EQ(platform::mouse_state.x, 5);
    EXPECT_EQ(monitor.waits, (std::vector<int>{0, machine::idle_poll_wait_ms, 0}));
    pc98().attach_monitor(nullptr);
}

}  // namespace

namespace {

struct CountingMonitor : machine::Monitor {
    int shutdowns = 0;
    void shutdown() override { ++shutdowns; }
};

class MonitorHookTest : public test::MachineTest {};

TEST_F(MonitorHookTest, TheScreenGenerationMovesOnlyWithWhatTheMonitorShows) {
    platform::mouse_present();
    const struct {
        const char* what;
        void (*act)();
        bool changes;
    } steps[] = {
        {"plane read", [] { platform::read_plane(platform::Plane::b, 0); }, false},
        {"plane write", [] { platform::write_plane(platform::Plane::g, 0, 1); }, true},
        {"palette port", [] { platform::out_port(0xaa, 3); }, true},
        {"charger mode", [] { platform::grcg_off(); }, false},
        {"cursor shown", [] { platform::mouse_cursor(1); }, true},
        {"cursor still shown", [] { platform::mouse_cursor(1); }, false},
        {"pointer moved", [] { machine::current().input_pointer(3, 4); }, true},
        {"pointer to where it is", [] { machine::current().input_pointer(3, 4); }, false},
        {"pointer to the top row", [] { machine::current().input_pointer(3, 0); }, true},
        {"pointer clamped to where it is", [] { machine::current().input_pointer(3, -9); }, false},
        {"key", [] { machine::current().input_key(5); }, false},
    };
    for (const auto& step : steps) {
        uint64_t before = pc98().screen_generation();
        step.act();
        EXPECT_EQ(pc98().screen_generation() != before, step.changes) << step.what;
    }
}

TEST_F(MonitorHookTest, TheMonitorShutsDownOnceAtTheEnd) {
    CountingMonitor monitor;
    pc98().attach_monitor(&monitor);
    EXPECT_THROW(machine::exit_program(0), machine::ProgramExit);
    machine::power_off();
    EXPECT_EQ(monitor.shutdowns, 1);
}

}  // namespace
