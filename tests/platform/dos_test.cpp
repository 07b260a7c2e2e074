/*
 * Exercises the DOS layer on the emulated machine: the memory block chain, far pointers, the far
 * heap's budget, files, error output, the environment and program exit. Calls go through the
 * platform functions, and results are checked against the machine's own memory, tallies and
 * captured output or against real files. The fixture boots the machine first, then makes a scratch
 * directory for the test, and undoes both in reverse order. A test that needs another memory
 * budget reboots with a changed configuration before it allocates.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "support/machine_fixture.h"

namespace {

// Low byte first: the bytes 34h 12h give 1234h.
uint16_t word_at(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

class DosTest : public test::MachineTest {
  protected:
    void SetUp() override {
        test::MachineTest::SetUp();
        // The process id and test name keep tests that run at the same time in separate processes
        // out of each other's files.
        directory_ = std::filesystem::temp_directory_path() /
                     ("smooth98-dos-" + std::to_string(getpid()) + "-" +
                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override {
        std::filesystem::remove_all(directory_);
        test::MachineTest::TearDown();
    }
    std::string read_all(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path directory_;
};

struct Block {
    char type;
    uint16_t owner;
    uint16_t paragraphs;
};

TEST_F(DosTest, TheListOfListsLeadsToAChainEndingAtTheTopOfMemory) {
    platform::FarAddress lol = platform::dos_list_of_lists();
    // The word just below the list's address holds the segment of the first memory block.
    const uint8_t* first =
        platform::dos_pointer(lol.segment, static_cast<uint16_t>(lol.offset - 2));
    ASSERT_NE(first, nullptr);
    uint16_t segment = word_at(first);
    std::vector<Block> chain;
    for (;;) {
        const uint8_t* mcb = platform::dos_pointer(segment, 0);
        ASSERT_NE(mcb, nullptr);
        chain.push_back({static_cast<char>(mcb[0]), word_at(mcb + 1), word_at(mcb + 3)});
        if (mcb[0] != 'M') break;
        // A header takes one paragraph and its size leaves that out, so a block at 1000h with 20h
        // paragraphs is followed by one at 1021h.
        segment = static_cast<uint16_t>(segment + word_at(mcb + 3) + 1);
    }
    ASSERT_EQ(chain.size(), 5u);
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        EXPECT_EQ(chain[i].type, 'M');
        EXPECT_NE(chain[i].owner, 0);
    }
    EXPECT_EQ(chain.back().type, 'Z');
    EXPECT_EQ(chain.back().owner, 0);
    // The same step from the last block must land exactly on the end of memory, so no paragraph is
    // lost or counted twice.
    EXPECT_EQ(segment + chain.back().paragraphs + 1, platform::dos_memory_end_segment());
    EXPECT_EQ(platform::dos_memory_end_segment(), 0xa000);
}

TEST_F(DosTest, PointersStopAtTheEndOfConventionalMemory) {
    // 9FFFh:000Fh is 9FFF0h + Fh = 9FFFFh, the last byte below A0000h; one offset more gives null.
    EXPECT_EQ(platform::dos_pointer(0x9fff, 0x000f), dos_memory() + 0x9ffff);
    EXPECT_EQ(platform::dos_pointer(0x9fff, 0x0010), nullptr);
    EXPECT_EQ(platform::dos_pointer(0xa000, 0), nullptr);
    EXPECT_EQ(platform::dos_pointer(0x0001, 0x0002), dos_memory() + 0x12);
}

TEST_F(DosTest, FarAllocationsDrawFromTheFreeMemoryBudget) {
    machine::Config config = default_config();
    // Exactly 64000 + 64000 + 32000, so the three blocks fit only if the heap charges no overhead,
    // and then not even one byte is left.
    config.free_memory_bytes = 160000;
    reboot(config);
    uint8_t* shade = platform::far_alloc(64000);
    uint8_t* select = platform::far_alloc(64000);
    uint8_t* scratch = platform::far_alloc(32000);
    ASSERT_NE(shade, nullptr);
    ASSERT_NE(select, nullptr);
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(platform::far_alloc(1), nullptr);
    EXPECT_EQ(shade[0] | shade[63999], 0);
    platform::far_free(select);
    platform::far_free(nullptr);
    // The freed block returns 64000 bytes and the null free adds none, so 64001 must fail. That
    // failure must cost nothing, or the next request would fail too.
    EXPECT_EQ(platform::far_alloc(64001), nullptr);
    EXPECT_NE(platform::far_alloc(64000), nullptr);
    EXPECT_EQ(platform::far_alloc(1), nullptr);
}

TEST_F(DosTest, TheDefaultBudgetHoldsTheFiveWorkBlocks) {
    EXPECT_EQ(default_config().free_memory_bytes, 560000u);
    for (uint32_t size : {64000u, 64000u, 32000u, 64000u, 64000u}) {
        EXPECT_NE(platform::far_alloc(size), nullptr);
    }
    // Four blocks of 64000 and one of 32000.
    EXPECT_EQ(pc98().far_heap().used_bytes(), 288000u);
}

TEST_F(DosTest, FreeingABlockTheHeapDidNotGiveIsAnError) {
    uint8_t stray[4];
    EXPECT_THROW(platform::far_free(stray), machine::MachineError);
}

TEST_F(DosTest, OpenForReadingTurnsBackslashesIntoSlashes) {
    std::filesystem::create_directories(directory_ / "sub");
    std::ofstream(directory_ / "sub" / "nmr.frm") << "frame";
    std::string dos_path = directory_.string() + "\\sub\\nmr.frm";
    std::FILE* file = platform::open_for_reading(dos_path.c_str());
    ASSERT_NE(file, nullptr);
    // One byte more than is read, so the zero fill ends the string for the comparison.
    char text[6] = {};
    EXPECT_EQ(std::fread(text, 1, 5, file), 5u);
    std::fclose(file);
    EXPECT_STREQ(text, "frame");
    EXPECT_EQ(platform::open_for_reading((directory_.string() + "\\missing").c_str()), nullptr);
}

TEST_F(DosTest, WriteFileReplacingLeavesOnlyTheNewWholeFile) {
    std::filesystem::path target = directory_ / "settings.prm";
    // Longer than the new contents, so a tail left by overwriting in place would show.
    std::ofstream(target) << "old contents that are longer";
    const uint8_t bytes[] = {'n', 'e', 'w', 0, 1};
    std::string dos_path = directory_.string() + "\\settings.prm";
    ASSERT_TRUE(platform::write_file_replacing(dos_path.c_str(), bytes, sizeof bytes));
    // The explicit length keeps the zero byte and the 1 after it in the comparison.
    EXPECT_EQ(read_all(target), std::string("new\0\1", 5));
    size_t entries = 0;
    for (auto& entry : std::filesystem::directory_iterator(directory_)) {
        (void)entry;
        ++entries;
    }
    // A temporary file left beside the target would make this two.
    EXPECT_EQ(entries, 1u);
    std::string no_dir = directory_.string() + "\\missing\\x.prm";
    EXPECT_FALSE(platform::write_file_replacing(no_dir.c_str(), bytes, sizeof bytes));
}

TEST_F(DosTest, WriteErrorKeepsTheShiftJisBytes) {
    const std::string message = "\xd2\xd3\xd8(;_;)\n";
    platform::write_error(message);
    platform::write_error("x");
    EXPECT_EQ(captured_error(), message + "x");
}

TEST_F(DosTest, GetEnvReadsTheEnvironment) {
    setenv("SMOOTH98_TEST_VARIABLE", "C:\\TMP", 1);
    EXPECT_STREQ(platform::get_env("SMOOTH98_TEST_VARIABLE"), "C:\\TMP");
    unsetenv("SMOOTH98_TEST_VARIABLE");
    EXPECT_EQ(platform::get_env("SMOOTH98_TEST_VARIABLE"), nullptr);
}

TEST_F(DosTest, ExitProgramEndsThroughTheExitHandler) {
    // The exit arrives here as an exception carrying the status, which the machine's tally must
    // also record.
    try {
        platform::exit_program(7);
        FAIL() << "exit_program returned";
    } catch (const machine::ProgramExit& exit) {
        EXPECT_EQ(exit.status, 7);
    }
    EXPECT_EQ(pc98().tally().exit_status, 7);
}

}  // namespace
