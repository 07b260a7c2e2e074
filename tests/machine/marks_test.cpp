// The picture without the program's marks: kept from the first mark opened
// to the last one closed, read by the programs that look, and put back by
// the next program to take a state whose session died with its marks on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/clean_picture.h"
#include "machine/pc98.h"
#include "machine/snap.h"
#include "support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;
using machine::CleanPicture;
using machine::vram_bytes;

std::vector<uint8_t> read_of(const CleanPicture& clean) {
    std::vector<uint8_t> out(vram_bytes);
    clean.read(out.data());
    return out;
}

struct Buffers {
    std::vector<uint32_t> record = std::vector<uint32_t>(machine::marks_bytes / 4, 0);
    std::vector<uint8_t> planes = std::vector<uint8_t>(vram_bytes, 0x11);
    uint8_t* record_bytes() { return reinterpret_cast<uint8_t*>(record.data()); }
};

TEST(CleanPictureTest, TheCopyIsKeptFromTheFirstOpenToTheLastClose) {
    Buffers b;
    CleanPicture clean(b.record_bytes(), b.planes.data());
    const std::vector<uint8_t> before = b.planes;
    EXPECT_FALSE(clean.holds_copy());
    clean.open_marks();
    EXPECT_TRUE(clean.holds_copy());
    EXPECT_EQ(clean.holder(), getpid());
    b.planes[5] = 0xee;  // a mark
    clean.open_marks();  // nested: no new copy
    b.planes[6] = 0xee;
    clean.close_marks();
    EXPECT_TRUE(clean.holds_copy());
    EXPECT_EQ(read_of(clean), before);
    b.planes[5] = b.planes[6] = 0x11;  // taken off
    clean.close_marks();
    EXPECT_FALSE(clean.holds_copy());
    EXPECT_EQ(clean.depth(), 0);
    // Without a copy the planes are read as they are; a close too many does nothing.
    b.planes[7] = 0x22;
    EXPECT_EQ(read_of(clean), b.planes);
    clean.close_marks();
    EXPECT_EQ(clean.depth(), 0);
    EXPECT_FALSE(clean.holds_copy());
}

TEST(CleanPictureTest, PuttingBackUndoesTheMarksAndDropsTheCopy) {
    Buffers b;
    CleanPicture clean(b.record_bytes(), b.planes.data());
    const std::vector<uint8_t> before = b.planes;
    clean.open_marks();
    std::memset(b.planes.data() + 100, 0xff, 4000);
    // Another program on the same state, after this one died.
    CleanPicture next(b.record_bytes(), b.planes.data());
    EXPECT_TRUE(next.holds_copy());
    next.put_back();
    EXPECT_EQ(b.planes, before);
    EXPECT_FALSE(next.holds_copy());
    next.put_back();  // nothing to put back
    EXPECT_EQ(b.planes, before);
}

// The copy is trusted only once it is whole: a program that died while making
// it (the number still even) left no copy, and its bytes are not put back.
TEST(CleanPictureTest, AHalfMadeCopyIsNeverPutBack) {
    Buffers b;
    std::memset(b.record_bytes() + machine::marks_header_bytes, 0x77, vram_bytes / 2);
    b.record[0] = 6;
    CleanPicture clean(b.record_bytes(), b.planes.data());
    EXPECT_FALSE(clean.holds_copy());
    clean.put_back();
    EXPECT_EQ(b.planes, std::vector<uint8_t>(vram_bytes, 0x11));
    EXPECT_EQ(read_of(clean), b.planes);
}

TEST(CleanPictureTest, ACloseThatFindsAMarkLeftCountsIt) {
    Buffers b;
    CleanPicture clean(b.record_bytes(), b.planes.data());
    clean.check_marks_taken_off(true);
    clean.open_marks();
    clean.close_marks();
    EXPECT_EQ(clean.marks_left(), 0u);
    clean.open_marks();
    b.planes[32000] = 0;  // the byte past a plane's picture is the panel's too
    clean.close_marks();
    EXPECT_EQ(clean.marks_left(), 1u);
}

class MarksStateTest : public test::MachineTest {
  protected:
    void SetUp() override {
        test::MachineTest::SetUp();
        directory_ = fs::temp_directory_path() /
                     ("smooth98-marks-" + std::to_string(getpid()) + "-" +
                      testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory_);
    }
    void TearDown() override {
        test::MachineTest::TearDown();
        fs::remove_all(directory_);
    }
    machine::Config on_state(machine::StateUse use) {
        machine::Config config = default_config();
        config.state_dir = directory_;
        config.state_use = use;
        config.program_name = "test";
        return config;
    }
    // Boots on the state; what the machine said while it booted.
    std::string boot_saying(machine::StateUse use) {
        testing::internal::CaptureStderr();
        reboot(on_state(use));
        return testing::internal::GetCapturedStderr();
    }
    std::vector<uint8_t> planes_now() {
        const picture::Picture shot = machine::shown_picture(pc98());
        return shot.planes;
    }
    std::vector<uint8_t> planes_without_marks() {
        return machine::picture_without_marks(pc98()).planes;
    }
    // A session in a child: the picture `before`, then a mark opened and
    // drawn, and the child killed by SIGKILL there. Its pid.
    pid_t session_killed_with_a_mark() {
        machine::power_off();
        const pid_t child = fork();
        if (child == 0) {
            machine::Machine& session = machine::boot(on_state(machine::StateUse::session));
            session.vram().set_pixel(10, 10, 3);
            session.open_marks();
            for (int x = 0; x < 308; ++x)
                session.vram().set_pixel(x, 0, 15);
            raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        return child;
    }
    // The picture the session had under its mark.
    std::vector<uint8_t> picture_before_the_mark() {
        std::vector<uint8_t> planes(picture::frame_bytes, 0);
        picture::set_pixel_of(planes.data(), 10, 10, 3);
        return planes;
    }
    fs::path directory_;
};

TEST_F(MarksStateTest, AKilledSessionsMarksAreLeftOutByALookAndTakenOffByTheNextTaker) {
    const pid_t session = session_killed_with_a_mark();
    const std::string left = "the panel and outlines that smooth98 (pid " +
                             std::to_string(session) + ") left in the picture when it ended are ";

    // A look leaves the state as it is, reads the picture without the mark
    // and says so, every time.
    for (int look = 0; look < 2; ++look) {
        EXPECT_EQ(
            boot_saying(machine::StateUse::look),
            "test: " + left + "left out (the next program to change the state takes them off)\n");
        EXPECT_EQ(planes_without_marks(), picture_before_the_mark());
        EXPECT_EQ(machine::shown_picture(pc98()).planes[0], 0xff);
    }
    // The next program to take the state puts the picture back, once.
    EXPECT_EQ(boot_saying(machine::StateUse::change), "test: " + left + "taken off\n");
    EXPECT_EQ(planes_now(), picture_before_the_mark());
    EXPECT_EQ(boot_saying(machine::StateUse::session), "");
    EXPECT_EQ(planes_now(), picture_before_the_mark());
}

TEST_F(MarksStateTest, ASessionThatStartsAfterTheKilledOneTakesTheMarksOff) {
    const pid_t session = session_killed_with_a_mark();
    EXPECT_EQ(boot_saying(machine::StateUse::session),
              "test: the panel and outlines that smooth98 (pid " + std::to_string(session) +
                  ") left in the picture when it ended are taken off\n");
    EXPECT_EQ(planes_now(), picture_before_the_mark());
}

// A state an earlier version made has no marks file: the next program to
// take it makes one (no copy), the picture as it was; a look makes nothing.
TEST_F(MarksStateTest, AStateWithoutAMarksFileGetsOneAtTheNextTake) {
    reboot(on_state(machine::StateUse::session));
    pc98().vram().set_pixel(5, 5, 7);
    machine::power_off();
    fs::remove(directory_ / "marks");
    EXPECT_EQ(boot_saying(machine::StateUse::look), "");
    EXPECT_EQ(machine::picture_without_marks(pc98()).planes, planes_now());
    EXPECT_FALSE(fs::exists(directory_ / "marks"));
    EXPECT_EQ(boot_saying(machine::StateUse::change), "");
    EXPECT_EQ(pc98().vram().pixel(5, 5), 7);
    EXPECT_EQ(fs::file_size(directory_ / "marks"), 16u + 8u + 131072u);
    EXPECT_FALSE(pc98().clean_picture().holds_copy());
}

// A program that ends with a mark still open (one stopped in a wait that did
// not end when it was asked to) takes it off at its end.
TEST_F(MarksStateTest, AMachineThatEndsWithAMarkOpenPutsThePictureBack) {
    reboot(on_state(machine::StateUse::session));
    pc98().vram().set_pixel(1, 1, 4);
    pc98().open_marks();
    pc98().vram().set_pixel(2, 2, 15);
    machine::power_off();
    EXPECT_EQ(boot_saying(machine::StateUse::change), "");
    EXPECT_EQ(pc98().vram().pixel(1, 1), 4);
    EXPECT_EQ(pc98().vram().pixel(2, 2), 0);
}

// Killed at any instant of drawing and taking off its marks, a session leaves
// the next program the picture without them: it died with no copy made and
// no mark drawn, or with a whole copy.
TEST_F(MarksStateTest, AKillAtAnyInstantLeavesThePictureWithoutTheMarks) {
    reboot(on_state(machine::StateUse::session));
    for (int x = 0; x < 640; x += 3)
        pc98().vram().set_pixel(x, x % 400, x % 16);
    const std::vector<uint8_t> picture = planes_now();
    machine::power_off();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            machine::Machine& session = machine::boot(on_state(machine::StateUse::session));
            uint8_t* planes = session.vram().window(0);
            const std::vector<uint8_t> under(planes, planes + 20000);
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(1);
            for (;;) {
                session.open_marks();
                std::memset(planes, 0xff, under.size());
                std::memcpy(planes, under.data(), under.size());
                session.close_marks();
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(round * 250));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        testing::internal::CaptureStderr();
        reboot(on_state(machine::StateUse::change));
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(planes_now(), picture);
        machine::power_off();
    }
}

// A look beside a session that draws and takes off its marks as fast as it
// can never reads a mark, and reads every change the session makes to the
// picture between its marks.
TEST_F(MarksStateTest, ALookBesideASessionNeverReadsAMark) {
    reboot(on_state(machine::StateUse::session));
    machine::power_off();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        machine::Machine& session = machine::boot(on_state(machine::StateUse::session));
        uint8_t* planes = session.vram().window(0);
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        for (uint8_t round = 1;; round = static_cast<uint8_t>(round % 100 + 1)) {
            planes[0] = round;  // the picture changes between the marks
            session.open_marks();
            std::memset(planes + 1, 0xff, 32000);
            std::memset(planes + 1, 0, 32000);
            session.close_marks();
        }
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    reboot(on_state(machine::StateUse::look));
    int marks_read = 0;
    std::vector<uint8_t> rounds_seen(101, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < end) {
        const std::vector<uint8_t> planes = planes_without_marks();
        for (size_t i = 1; i < 32000; ++i) {
            if (planes[i] != 0) {
                ++marks_read;
                break;
            }
        }
        rounds_seen[planes[0]] = 1;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(marks_read, 0);
    int rounds = 0;
    for (uint8_t seen : rounds_seen)
        rounds += seen;
    EXPECT_GT(rounds, 2);
}

}  // namespace
