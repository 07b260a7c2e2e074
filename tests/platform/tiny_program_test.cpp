// Two tiny programs that use only the platform interface, run to their end
// in a child process the way the real program ends (exit_program with the
// default handler), with the report the machine writes at exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "support/machine_fixture.h"

namespace {

// Switches graphics on, paints a byte through the charger, waits for a click.
void tiny_program(bool hide_while_writing) {
    if (!platform::mouse_present()) platform::exit_program(1);
    platform::init_graphics();
    platform::mouse_cursor(1);
    if (hide_while_writing) platform::mouse_cursor(0);
    platform::grcg_set(12);
    platform::write_plane(platform::Plane::b, 80 * 10 + 5, 0xf0);
    platform::grcg_off();
    if (hide_while_writing) platform::mouse_cursor(1);
    platform::wait_click();
    platform::mouse_cursor(0);
    platform::exit_program(platform::mouse_state.left ? 0 : 2);
}

class TinyProgramTest : public test::MachineTest {
  protected:
    std::string run(bool hide_while_writing) {
        std::string dir =
            std::filesystem::temp_directory_path() / ("smooth98-tiny-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        machine::Config config = default_config();
        config.has_input_script = true;
        config.input_script_text = "idle 3\nclick left 44 80\n";
        config.report_path = dir + "/report.txt";
        reboot(config);
        EXPECT_EXIT(
            {
                machine::set_exit_handler(nullptr);
                tiny_program(hide_while_writing);
            },
            testing::ExitedWithCode(0), "");
        std::ifstream in(config.report_path);
        std::string report((std::istreambuf_iterator<char>(in)), {});
        std::filesystem::remove_all(dir);
        return report;
    }
};

TEST_F(TinyProgramTest, WritingWithTheCursorHiddenLeavesACleanReport) {
    EXPECT_EQ(run(true),
              "exit_status: 0\n"
              "cursor_visible_writes: 0\n"
              "cursor_counter_start: -1\n"
              "cursor_counter_end: -1\n"
              "cursor_balanced: yes\n"
              "grcg_mode_at_polls: 00=5\n"
              "grcg_mode_most_seen: 00\n"
              "polls: 5\n"
              "key_reads: 0\n"
              "marks_balanced: yes\n"
              "marks_left: 0\n");
}

TEST_F(TinyProgramTest, WritingWithTheCursorShownIsCaughtByTheReport) {
    std::string report = run(false);
    EXPECT_NE(report.find("cursor_visible_writes: 1\n"), std::string::npos) << report;
    EXPECT_NE(report.find("cursor_balanced: yes\n"), std::string::npos) << report;
}

}  // namespace
