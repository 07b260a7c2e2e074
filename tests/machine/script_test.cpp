#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "picture/frame_file.h"
#include "picture/picture.h"
#include "picture/png_io.h"
#include "platform/mouse.h"
#include "support/machine_fixture.h"

namespace {

using platform::mouse_state;

// The defaulted comparison lets EXPECT_EQ compare all four values at once, and the stream operator
// below makes a mismatch readable.
struct State {
    int16_t left, right, x, y;
    bool operator==(const State&) const = default;
};

// Takes one script step and copies the result out of the global mouse_state, so two calls use up
// two steps.
State polled() {
    platform::poll_mouse();
    return {mouse_state.left, mouse_state.right, mouse_state.x, mouse_state.y};
}

std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << "{" << s.left << "," << s.right << "," << s.x << "," << s.y << "}";
}

class ScriptTest : public test::MachineTest {};

TEST_F(ScriptTest, EveryVerbAnswersOnePollEach) {
    struct Case {
        const char* script;
        std::vector<State> polls;
    };
    const Case cases[] = {
        {"move 10 20", {{0, 0, 10, 20}}},
        {"move -5 700\nmove 900 -1", {{0, 0, 0, 399}, {0, 0, 639, 0}}},
        {"down left\nup left", {{1, 0, 320, 200}, {0, 0, 320, 200}}},
        {"down right\ndown left\nup right", {{0, 1, 320, 200}, {1, 1, 320, 200}, {1, 0, 320, 200}}},
        {"down both\nup left\nup both", {{1, 1, 320, 200}, {0, 1, 320, 200}, {0, 0, 320, 200}}},
        {"click left", {{1, 0, 320, 200}, {0, 0, 320, 200}}},
        {"click right 7 8", {{0, 0, 7, 8}, {0, 1, 7, 8}, {0, 0, 7, 8}}},
        {"click both 1 2", {{0, 0, 1, 2}, {1, 1, 1, 2}, {0, 0, 1, 2}}},
        // down and up with a position: the move, then the button.
        {"down left 7 8\nup left 9 10", {{0, 0, 7, 8}, {1, 0, 7, 8}, {1, 0, 9, 10}, {0, 0, 9, 10}}},
        {"down both 700 -3\nup right 5 6",
         {{0, 0, 639, 0}, {1, 1, 639, 0}, {1, 1, 5, 6}, {1, 0, 5, 6}}},
        {"idle 2\nmove 3 3", {{0, 0, 320, 200}, {0, 0, 320, 200}, {0, 0, 3, 3}}},
        {"idle 0\nmove 3 3", {{0, 0, 3, 3}}},
        {"# a comment\n\n   \nmove 4 4 # trailing\n\tdown left", {{0, 0, 4, 4}, {1, 0, 4, 4}}},
        {"key 13\nmove 5 5", {{0, 0, 320, 200}, {0, 0, 5, 5}}},
        {"down left\n", {{1, 0, 320, 200}, {1, 0, 320, 200}, {1, 0, 320, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        use_script(c.script);
        for (const State& expected : c.polls)
            EXPECT_EQ(polled(), expected);
    }
}

TEST_F(ScriptTest, KeyLinesFillTheKeyboardBufferWhenTheirPollComes) {
    // Two polls deliver 65 and 0x42, and the third read finds the buffer empty. The idle line
    // keeps the script running after the third poll, so the 27 comes from "key esc" and not from
    // the answer given after the end.
    use_script("key 65\nkey 0x42\nkey esc\nidle 1\n");
    EXPECT_EQ(platform::read_key(), 0);
    platform::poll_mouse();
    platform::poll_mouse();
    EXPECT_EQ(platform::read_key(), 65);
    EXPECT_EQ(platform::read_key(), 0x42);
    EXPECT_EQ(platform::read_key(), 0);
    platform::poll_mouse();
    EXPECT_EQ(platform::read_key(), 27);
}

TEST_F(ScriptTest, AfterTheEndTheMouseKeepsItsStateAndKeysAnswerEsc) {
    use_script("move 9 9\ndown right\n");
    polled();
    polled();
    // The third poll is past the end and repeats the state left by the second.
    EXPECT_EQ(polled(), (State{0, 1, 9, 9}));
    EXPECT_EQ(platform::read_key(), 27);
    EXPECT_EQ(platform::read_key(), 27);
}

TEST_F(ScriptTest, BadLinesAreRefusedWithTheirLineNumber) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"jump 1 2", "input script:1: unknown input script line 'jump'"},
        {"move 1", "input script:1: wrong number of arguments for move"},
        {"\nmove x 1", "input script:2: not a number for X: 'x'"},
        {"down middle", "input script:1: expected left, right or both, not 'middle'"},
        {"click left 5", "input script:1: click takes a button and an optional X Y"},
        {"down left 5", "input script:1: down takes a button and an optional X Y"},
        {"up right 1 2 3", "input script:1: up takes a button and an optional X Y"},
        {"down left x 2", "input script:1: not a number for X: 'x'"},
        {"key 256", "input script:1: key 256 is outside 0..255"},
        {"key enter", "input script:1: not a number for key: 'enter'"},
        {"idle -1", "input script:1: idle count -1 is outside 0..100000000"},
        {"snap", "input script:1: snap needs a file name"},
        {"drop", "input script:1: drop needs a file name"},
        {"idle 99999999999999999999",
         "input script:1: idle count 99999999999999999999 is outside "
         "0..100000000"},
        // A bad word is shown by at most 60 bytes, its control bytes escaped.
        {"\x1b[2J\x01 1", "input script:1: unknown input script line '\\x1B[2J\\x01'"},
        {"key 1234567890123456789012345678901234567890123456789012345678901234567890x",
         "input script:1: not a number for key: "
         "'123456789012345678901234567890123456789012345678901234567890...'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            use_script(c.script);
            ADD_FAILURE() << "accepted";
        } catch (const machine::MachineError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(ScriptTest, AScriptFileThatCannotBeReadIsNamed) {
    machine::Config config = default_config();
    config.has_input_script = true;
    config.input_script_path = "/nonexistent/session.txt";
    try {
        reboot(config);
        FAIL() << "booted";
    } catch (const machine::MachineError& error) {
        EXPECT_STREQ(
            error.what(),
            "cannot read input script /nonexistent/session.txt: No such file or directory");
    }
}

TEST_F(ScriptTest, AKeyReadStartsTheCountOfPollsAfterTheEndAgain) {
    use_script("");
    for (int round = 0; round < 3; ++round) {
        // Three rounds make 299997 polls, and the tally keeps that sum, but the key read after
        // each 99999 starts the separate count again, so the machine does not ask for the end.
        for (int i = 0; i < 99999; ++i)
            platform::poll_mouse();
        EXPECT_EQ(platform::read_key(), 27);
    }
    EXPECT_EQ(pc98().tally().polls, 3u * 99999);
    EXPECT_FALSE(pc98().end_requested());
}

class SnapTest : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        directory_ =
            std::filesystem::temp_directory_path() / ("smooth98-snap-" + std::to_string(getpid()));
        // The process id in the name keeps test programs running at the same time out of each
        // other's files.
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override {
        std::filesystem::remove_all(directory_);
        ScriptTest::TearDown();
    }
    void use_script_here(const std::string& text) {
        machine::Config config = default_config();
        config.has_input_script = true;
        config.input_script_text = text;
        // File names in a snap line are relative to start_dir, which keeps the snapshots inside
        // the temporary directory.
        config.start_dir = directory_;
        reboot(config);
    }
    std::filesystem::path directory_;
};

TEST_F(SnapTest, SnapWritesThePlanesAsTheyAreAtItsPoll) {
    use_script_here("snap before.frm\nsnap after.png\n");
    // The first poll writes before.frm with only this pixel set. The second pixel is drawn between
    // the polls, so it may appear in after.png alone.
    set_pixel(0, 0, 5);
    platform::poll_mouse();
    set_pixel(639, 399, 12);
    platform::poll_mouse();

    std::vector<uint8_t> frame;
    std::string error;
    ASSERT_TRUE(picture::read_frame_file(directory_ / "before.frm", frame, error)) << error;
    // pixel_of reads from a bare pointer, so the size is asserted first; a short frame would be
    // read past its end.
    ASSERT_EQ(frame.size(), picture::frame_bytes);
    EXPECT_EQ(picture::pixel_of(frame.data(), 0, 0), 5);
    EXPECT_EQ(picture::pixel_of(frame.data(), 639, 399), 0);

    picture::Picture png;
    ASSERT_TRUE(picture::read_png(directory_ / "after.png", png, error)) << error;
    EXPECT_EQ(picture::pixel_of(png.planes.data(), 0, 0), 5);
    EXPECT_EQ(picture::pixel_of(png.planes.data(), 639, 399), 12);
    // A PNG carries the palette as well: 48 bytes, three for each of 16 colours.
    EXPECT_EQ(std::vector<uint8_t>(png.palette.begin(), png.palette.end()),
              std::vector<uint8_t>(palette_registers(), palette_registers() + 48));
}

// A drop line hands its file to the program at its poll, named from the
// directory the program was started in, as a file dropped onto the window.
TEST_F(SnapTest, ADropLineIsAHostRequestAtItsPoll) {
    picture::Picture dropped;
    dropped.planes[5] = 0x81;
    dropped.palette[3] = 9;
    std::string error;
    ASSERT_TRUE(picture::write_png(directory_ / "in.png", dropped, error)) << error;
    use_script_here("idle 1\ndrop in.png\ndrop " + (directory_ / "missing.mag").string() + "\n");
    platform::poll_mouse();
    EXPECT_FALSE(pc98().host_request_pending());
    platform::poll_mouse();
    platform::poll_mouse();
    picture::PictureFile file;
    ASSERT_TRUE(pc98().take_host_picture(file));
    EXPECT_EQ(file.picture.planes, dropped.planes);
    EXPECT_EQ(file.picture.palette, dropped.palette);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pc98().take_host_picture(file));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pc98: cannot load " +
                                                          (directory_ / "missing.mag").string() +
                                                          ": No such file or directory\n");
}

// The message names the file as far as a message may show a word from the
// script: a line of binary as a path gives one short line.
TEST_F(SnapTest, ASnapThatCannotBeWrittenEndsTheSessionNamingItsFile) {
    // The missing folder makes the write fail. With 108 characters in front of the escape byte,
    // the cut at 60 bytes falls before it whatever the temporary directory is called.
    const std::string name = "missing/" + std::string(100, 'x') + "\x1b" + std::string(100, 'y');
    use_script_here("snap " + name + "\n");
    testing::internal::CaptureStderr();
    platform::poll_mouse();
    const std::string target = (directory_ / name).string();
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "pc98: input script:1: snap: " + target.substr(0, 60) + "...: No such file or directory\n");
    // The poll returns normally; the failure is left behind as a requested exit status.
    EXPECT_EQ(pc98().requested_status(), 1);
}

// A report path that names a FIFO is refused at the end, not waited on.
TEST_F(SnapTest, TheReportIsWrittenAsEveryFileIs) {
    const std::string fifo = (directory_ / "report").string();
    // Opening a FIFO for writing blocks while nobody reads it, so a report written without a check
    // of the file type would hang this test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    machine::Config config = default_config();
    config.report_path = fifo;
    reboot(config);
    testing::internal::CaptureStderr();
    machine::power_off();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pc98: cannot write the report " + fifo + ": is a FIFO, not a regular file\n");
    // The FIFO is still there, so the report did not replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
