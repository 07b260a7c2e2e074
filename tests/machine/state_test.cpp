/*
 * Checks the machine state kept on disk: video memory, palette and DOS memory, one file for each
 * in a state directory. Tests boot a machine on a temporary directory, change memory, and then
 * boot again or open a second StateStore on it to see what was kept or shared. The way the
 * directory is opened decides what is allowed: a session shuts out changes and other sessions,
 * changes work side by side, and a look gets a private copy. Tests that damage files power the
 * machine off first, because a file cut short while in use ends the program. Locks, lost
 * privileges and fatal exits are tried in forked children.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
        // The process id and the test name keep parallel runs apart. The directory is only cleared
        // here, not created, since several tests check that the machine creates it, or that a look
        // does not.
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
    // As pc98vm uses the state: several at once, none beside a session.
    machine::Config changing() {
        machine::Config config = persistent();
        config.state_use = machine::StateUse::change;
        return config;
    }
    // Gives the error text, or "booted", so that a test can compare the outcome in one line and an
    // unexpected success shows up as a plain mismatch.
    std::string error_of_boot(const machine::Config& config) {
        try {
            reboot(config);
        } catch (const machine::MachineError& error) {
            return error.what();
        }
        return "booted";
    }
    std::string error_of_opening(machine::StateUse use) {
        try {
            // The returned store is dropped at the end of this statement, so the call leaves
            // nothing open that could get in the way of the next one.
            machine::StateStore::open_directory(directory_, use);
        } catch (const machine::MachineError& error) {
            return error.what();
        }
        return "opened";
    }
    std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path directory_;
};

TEST_F(StateTest, ANewDirectoryGetsFreshFilesWithHeaders) {
    reboot(persistent());
    // Each file is a 16-byte header and then the bytes of its region: 131072 for four planes of
    // 32768, 48 for sixteen colours of three bytes, 655360 for 640 KiB of DOS memory.
    EXPECT_EQ(fs::file_size(directory_ / "vram"), 16u + 131072u);
    EXPECT_EQ(fs::file_size(directory_ / "palette"), 16u + 48u);
    EXPECT_EQ(fs::file_size(directory_ / "dosmem"), 16u + 655360u);
    // The header ends with the region's size, lowest byte first: 0, 0, 2, 0 is 131072, and 0x30 is
    // 48 for the palette. The length 16 is passed to std::string because the text contains zero
    // bytes and would otherwise end at the first.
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
    // The second boot on the same directory has to find the last pixel, the last palette byte and
    // the DOS block again.
    reboot(persistent());
    EXPECT_EQ(pixel(639, 399), 9);
    EXPECT_EQ(palette_registers()[47], 3);
    std::vector<machine::MemoryBlock> chain = pc98().dos_memory().walk();
    ASSERT_EQ(chain.size(), 6u);
    // A block's control block lies one paragraph in front of it, so the segment that allocate
    // returned is mcb_segment plus one.
    EXPECT_EQ(chain[4].mcb_segment + 1, block);
    EXPECT_EQ(chain[4].name, "PAL98");
}

TEST_F(StateTest, TwoChangesOnOneDirectorySeeEachOthersWrites) {
    reboot(changing());
    std::unique_ptr<machine::StateStore> other =
        machine::StateStore::open_directory(directory_, machine::StateUse::change);
    // The machine booted above has already made the files, so the second store finds them and
    // creates none.
    EXPECT_FALSE(other->created(machine::StateRegion::vram));
    // The leftmost pixel is the top bit of a byte, so 0x80 in the first plane makes pixel 0,0
    // colour 1. The other way round, colour 2 at x 1 sets bit 0x40 in the second plane, which
    // starts at byte 32768.
    other->bytes(machine::StateRegion::vram)[0] = 0x80;
    EXPECT_EQ(pixel(0, 0), 1);
    set_pixel(1, 0, 2);
    EXPECT_EQ(other->bytes(machine::StateRegion::vram)[32768], 0x40);
}

TEST_F(StateTest, AFileWithAWrongHeaderOrSizeIsReportedAndKept) {
    reboot(persistent());
    // The files are rewritten below, which first cuts them to nothing; a machine still using them
    // would not survive that.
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

    // These 1000 bytes still carry the damaged header, yet the message is about the size, so the
    // size is judged first. The expected 131088 is the 16-byte header plus 131072.
    std::ofstream(vram, std::ios::binary) << damaged.substr(0, 1000);
    damaged[3] = '8';
    EXPECT_EQ(error_of_boot(persistent()),
              "state file " + vram.string() +
                  " has 1000 bytes, expected 131088 (left as it is; pc98vm clear --force "
                  "makes a new one)");
    EXPECT_EQ(fs::file_size(vram), 1000u);
    // The other files are left alone when a boot is refused over one of them.
    EXPECT_EQ(contents(palette), good_palette);
}

TEST_F(StateTest, RecreatingReplacesOnlyTheDamagedFiles) {
    reboot(persistent());
    pc98().palette().bytes()[0] = 7;
    machine::power_off();
    // Four bytes are too few even for the header, so this file counts as damaged, while the
    // palette and its changed byte have to come through untouched.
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
        // rfind with position 0 tests whether the text starts with this prefix; the system's
        // reason after the colon is left open.
        EXPECT_EQ(error_of_boot(config).rfind(
                      "cannot create state directory " + config.state_dir + ": ", 0),
                  0u);
        fs::remove(directory_.string() + "-file");
        return;
    }
    fs::create_directories(directory_);
    // The directory can be read and entered but not written, so the failure comes from the write
    // permission alone.
    fs::permissions(directory_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(error_of_boot(persistent()),
              "cannot write state directory " + directory_.string() + ": Permission denied");
    fs::permissions(directory_, fs::perms::owner_all);
}

TEST_F(StateTest, AnEmptyFileCountsAsNew) {
    fs::create_directories(directory_);
    // Leaves a file of zero bytes, which is filled in like a missing one and not refused for its
    // size.
    std::ofstream(directory_ / "palette").close();
    reboot(persistent());
    EXPECT_EQ(std::memcmp(palette_registers(), machine::power_on_palette, 48), 0);
    EXPECT_TRUE(pc98().state().created(machine::StateRegion::palette));
    EXPECT_TRUE(pc98().state().created(machine::StateRegion::vram));
}

// A child process that runs `body` and ends with its status; standard error
// goes to `error_text` once it has ended.
template <typename Body>
int in_child(Body body, std::string* error_text = nullptr) {
    int error_pipe[2];
    if (pipe(error_pipe) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(error_pipe[1], STDERR_FILENO);
        // _exit skips the exit handlers and the flushing of inherited stdio buffers, so the child
        // neither continues the test run nor prints the parent's pending output again.
        _exit(body());
    }
    // The parent's copy of the write end has to be closed, or the read loop below would wait
    // forever for an end of file.
    close(error_pipe[1]);
    std::string text;
    char chunk[256];
    // The pipe is emptied before waitpid; a child with more output than the pipe holds would
    // otherwise block in its write while the parent waits for it.
    for (ssize_t got; (got = read(error_pipe[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<size_t>(got));
    close(error_pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (error_text) *error_text = text;
    // A normal exit gives the body's own status. Death by a signal gives 128 plus its number, so
    // signal 9 is reported as 137 and cannot be taken for one of the small codes used here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(StateTest, ASessionKeepsOutChangesAndOtherSessionsUntilItEnds) {
    // The ready pipe tells the parent that the child holds the session, and the done pipe tells
    // the child when to let go.
    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t session = fork();
    ASSERT_GE(session, 0);
    if (session == 0) {
        close(ready[0]);
        // The child gives up its copy of the write end, so that the parent's close alone brings
        // the end of file it waits for.
        close(done[1]);
        auto store = machine::StateStore::open_directory(directory_, machine::StateUse::session);
        char byte = 1;
        const bool told = write(ready[1], &byte, 1) == 1;
        // The parent sends nothing and only closes its end, so a result of 0 counts as the signal
        // too. A parent that dies also ends the wait.
        const bool waited = read(done[0], &byte, 1) >= 0;
        _exit(told && waited ? 0 : 1);
    }
    // With this end closed here, a child that fails to open the state leads to an end of file and
    // a failed assertion below, not to a hang.
    close(ready[1]);
    close(done[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    const std::string in_use =
        "machine state in use by smooth98 (pid " + std::to_string(session) + ")";
    EXPECT_EQ(error_of_opening(machine::StateUse::session), in_use);
    EXPECT_EQ(error_of_opening(machine::StateUse::change), in_use);
    try {
        machine::recreate_damaged_state(directory_);
        ADD_FAILURE() << "clear --force went through beside a session";
    } catch (const machine::MachineError& error) {
        EXPECT_EQ(error.what(), in_use);
    }
    // A look is allowed beside a session, and so is asking for the session's process id.
    EXPECT_EQ(error_of_opening(machine::StateUse::look), "opened");
    EXPECT_EQ(machine::state_session_pid(directory_), session);

    close(done[1]);
    int status = 0;
    // The child has to be gone before the last checks, since its hold on the directory lasts until
    // it exits.
    ASSERT_EQ(waitpid(session, &status, 0), session);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(machine::state_session_pid(directory_), 0);
    EXPECT_EQ(error_of_opening(machine::StateUse::session), "opened");
}

TEST_F(StateTest, ALookWritesAndCreatesNothing) {
    EXPECT_EQ(error_of_opening(machine::StateUse::look), "opened");
    // A look at a directory that does not exist succeeds and still leaves no directory behind.
    EXPECT_FALSE(fs::exists(directory_));

    reboot(changing());
    set_pixel(3, 0, 5);
    machine::power_off();
    const std::string vram = contents(directory_ / "vram");
    {
        auto look = machine::StateStore::open_directory(directory_, machine::StateUse::look);
        // Pixel 3 is bit 0x80 shifted right by three, 0x10, and colour 5 includes the first plane.
        EXPECT_EQ(look->bytes(machine::StateRegion::vram)[0], 0x10);
        look->bytes(machine::StateRegion::vram)[0] = 0xff;  // the look's own copy
    }
    EXPECT_EQ(contents(directory_ / "vram"), vram);
}

// Root may write any directory, so as root the look is made by a child that
// gave up root first.
TEST_F(StateTest, ALookWorksOnAStateDirectoryItMayNotWrite) {
    reboot(changing());
    set_pixel(0, 0, 9);
    machine::power_off();
    for (const char* name : {"vram", "palette", "dosmem"})
        fs::permissions(directory_ / name,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The files are already read-only; the directory follows last and stays readable for others,
    // because the child of a root run looks at it as another user.
    fs::permissions(directory_, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    auto look_then_change = [&] {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. The codes 2, 3 and 4 tell which step of the child failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
        auto look = machine::StateStore::open_directory(directory_, machine::StateUse::look);
        if (look->bytes(machine::StateRegion::vram)[0] != 0x80) return 3;
        return error_of_opening(machine::StateUse::change) ==
                       "cannot write state directory " + directory_.string() + ": Permission denied"
                   ? 0
                   : 4;
    };
    EXPECT_EQ(in_child(look_then_change), 0);
    // Write permission comes back so that TearDown can delete the files inside.
    fs::permissions(directory_, fs::perms::owner_all);
}

TEST_F(StateTest, AStateFileCutShortWhileInUseEndsTheProgramWithOneLine) {
    reboot(changing());
    machine::power_off();
    const std::string vram = (directory_ / "vram").string();
    std::string error_text;
    const int status = in_child(
        [&] {
            auto store = machine::StateStore::open_directory(directory_, machine::StateUse::change);
            if (truncate(vram.c_str(), 0) != 0) return 2;
            // volatile keeps the compiler from dropping a write whose result is not read. Byte
            // 100000 lies far beyond the emptied file.
            volatile uint8_t* planes = store->bytes(machine::StateRegion::vram);
            planes[100000] = 1;
            return 3;
        },
        &error_text);
    // Status 3 would mean that the write went through, and a value above 128 that a signal killed
    // the child; 1 with a single line of text is the orderly end.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(error_text, std::string(program_invocation_short_name) + ": state file " + vram +
                              " became shorter while in use; the program ends (pc98vm clear "
                              "--force makes a new one)\n");
}

}  // namespace

namespace {

class SharedStateTest : public StateTest {};

TEST_F(SharedStateTest, AChangeByAnotherProgramMovesTheScreenGeneration) {
    reboot(changing());
    machine::Monitor monitor;
    pc98().attach_monitor(&monitor);
    platform::mouse_present();
    auto after_polls = [&](int polls) {
        uint64_t before = pc98().screen_generation();
        for (int i = 0; i < polls; ++i)
            platform::poll_mouse();
        return pc98().screen_generation() - before;
    };
    // Changes made by others are noticed on every sixteenth poll. The 16 polls here and the 32
    // below end on such a look, so the counting after the write starts right behind one.
    after_polls(16);  // the first look takes in the picture as it is
    EXPECT_EQ(after_polls(32), 0u);
    std::unique_ptr<machine::StateStore> other =
        machine::StateStore::open_directory(directory_, machine::StateUse::change);
    other->bytes(machine::StateRegion::vram)[100] = 0x81;
    // Fifteen polls stop just short of the next look, and the single poll after them reaches it
    // and moves the generation by one.
    EXPECT_EQ(after_polls(15), 0u);
    EXPECT_EQ(after_polls(1), 1u);
    // The palette is watched as well, down to its last byte.
    other->bytes(machine::StateRegion::palette)[47] = 1;
    EXPECT_EQ(after_polls(16), 1u);
    // A change is counted once; the next look compares with the picture already taken in.
    EXPECT_EQ(after_polls(16), 0u);
    // The monitor is a local variable, so the machine has to let go of it before the test returns.
    pc98().attach_monitor(nullptr);
}

}  // namespace
