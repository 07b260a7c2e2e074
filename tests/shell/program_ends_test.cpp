// Every end of the program, in the middle of every operation that waits for
// the mouse: the input script used up (status 3), a snap that cannot be
// written (status 1), SIGTERM, SIGHUP and SIGINT (128 + the signal), the
// window closed (0) or lost (1), and Esc after the user backs out by hand.
// Each leaves the picture of the last completed command (the operation it
// interrupted taken back, the panel and every outline or rubber line off the
// screen) and writes the settings file as the Esc end does.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "machine/end_signals.h"
#include "machine/input_script.h"
#include "machine/pc98.h"
#include "model/settings.h"
#include "model/settings_layout.h"
#include "panel/program_panel.h"
#include "shell/shell_fixture.h"

namespace {

using shelltest::ExitState;

// "X Y" of the middle of `record` of the program's Panel at 0, 0.
std::string centre_of(int record) {
    const panel::Button& b = panel::program_panel[record];
    return std::to_string(b.x + b.width / 2) + " " + std::to_string(b.y + b.height / 2);
}

std::string click_on(int record) {
    return "click left " + centre_of(record) + "\nidle 2\n";
}

// Colour 15 as the target, then the whole-screen run: a command that changes
// the picture, so that "the picture before the session" and "the picture of
// the last completed command" differ.
std::string smooth_whole_screen() {
    return click_on(panel::palette_row + 15) + click_on(panel::whole_screen_button);
}

// An operation interrupted where it waits for the mouse: the commands
// completed before it, the operation as far as it got, and what a user does
// by hand to back out of it.
struct Operation {
    const char* name;
    std::string completed;
    std::string interrupted;
    std::string backing_out;
};

// Built once the Panel's table is in place (the fixture resets it).
std::vector<Operation> operations() {
    const std::string lasso_vertices =
        "click left 400 300\nmove 500 350\nclick left\nmove 450 390\nclick left\nmove 300 380\n";
    return {
        {"idle", "", "idle 2\n", ""},
        {"drag", "", "move 10 10\ndown left\nmove 200 150\n", "up left\n"},
        {"rectangle", smooth_whole_screen(), "click left 400 300\nmove 500 350\n", "click right\n"},
        {"lasso", click_on(panel::lasso_button) + smooth_whole_screen(), lasso_vertices,
         "click right\nclick right\n"},
        {"lasso_confirmation", click_on(panel::lasso_button) + smooth_whole_screen(),
         lasso_vertices + "click right\n", "click right\n"},
        {"rerun_confirmation", smooth_whole_screen(), click_on(panel::rerun_button),
         "click right\n"},
    };
}

// How a session ends after its interrupted operation: the lines that follow
// it in the script, and what happens at the first poll after them.
struct Route {
    const char* name;
    bool backs_out;  // the user backs out by hand before the end
    std::string script_end;
    std::function<void()> at_end;  // empty: nothing
    int status;
    int status_when_idle;  // a session idle in its event loop when the end comes
};

const Route routes[] = {
    {"esc", true, "key esc\n", nullptr, 0, 0},
    {"script_used_up", false, "", nullptr, machine::script_end_exit_status, 0},
    {"snap_failed", false, "snap no/such/dir/x.frm\n", nullptr, 1, 1},
    {"sigterm", false, "idle 500\n", [] { raise(SIGTERM); }, 128 + SIGTERM, 128 + SIGTERM},
    {"sighup", false, "idle 500\n", [] { raise(SIGHUP); }, 128 + SIGHUP, 128 + SIGHUP},
    {"sigint", false, "idle 500\n", [] { raise(SIGINT); }, 128 + SIGINT, 128 + SIGINT},
    {"window_closed", false, "idle 500\n", [] { machine::current().input_closed(); }, 0, 0},
    {"window_lost", false, "idle 500\n", [] { machine::current().input_lost("display lost"); }, 1,
     1},
};

// Calls `act` at the poll numbered `poll` (a poll the script reaches).
struct PollHook : machine::Monitor {
    uint64_t poll = 0;
    std::function<void()> act;
    void refresh() override {
        if (act && machine::current().tally().polls == poll) act();
    }
};

uint64_t polls_of(const std::string& script) {
    uint64_t polls = 0;
    for (const machine::ScriptEvent& e : machine::parse_input_script(script, "test"))
        polls += e.kind == machine::ScriptEvent::Kind::idle ? e.count : 1;
    return polls;
}

struct Session {
    ExitState exit;
    std::vector<uint8_t> settings;
};

class ProgramEndTest : public shelltest::ShellTest {
  protected:
    void SetUp() override {
        shelltest::ShellTest::SetUp();
        machine::catch_end_signals();
    }
    void TearDown() override {
        for (int s : {SIGTERM, SIGHUP, SIGINT})
            ::signal(s, SIG_DFL);
        machine::forget_end_signal();
        shelltest::ShellTest::TearDown();
    }

    // A white staircase on black: edges the whole-screen run smooths.
    void paint_picture() {
        fill_screen(0);
        for (int step = 0; step < 30; ++step) {
            for (int y = 100 + step * 8; y < 108 + step * 8 && y < 400; ++y) {
                for (int x = 0; x < 100 + step * 16; ++x)
                    set_pixel(x, y, 15);
            }
        }
    }

    // A first start (no settings file) on the staircase, running `script`;
    // `at_end` at the poll after the first `end_poll` polls.
    Session run(const std::string& script, uint64_t end_poll = 0,
                std::function<void()> at_end = nullptr) {
        machine::forget_end_signal();
        machine::Config config = default_config();
        config.input_script_text = script;
        reboot(config);
        shelltest::reset_modules();
        std::remove(settings_file().c_str());
        paint_picture();
        PollHook hook;
        hook.poll = end_poll + 1;
        hook.act = at_end;
        pc98().attach_monitor(&hook);
        Session session;
        session.exit = run_main();
        pc98().attach_monitor(nullptr);
        session.settings = shelltest::read_bytes(settings_file());
        const machine::Tally& tally = pc98().tally();
        EXPECT_EQ(tally.cursor_visible_writes, 0u);
        EXPECT_EQ(pc98().mouse().counter(), pc98().cursor_counter_at_start());
        for (const auto& [mode, polls] : tally.grcg_mode_at_polls)
            EXPECT_EQ(mode, 0) << polls << " polls with the charger on";
        return session;
    }
};

TEST_F(ProgramEndTest, EveryEndLeavesThePictureOfTheLastCompletedCommand) {
    paint_picture();
    const std::vector<uint8_t> start = planes_now();
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        // The reference: the completed commands and Esc.
        const Session reference = run(op.completed + "key esc\n");
        ASSERT_EQ(reference.exit.status, 0);
        if (!op.completed.empty()) {
            EXPECT_FALSE(reference.exit.planes == start)
                << "the completed commands changed nothing";
        }
        // Backing out by hand and Esc: the settings every other end must write
        // (a drag lands where it was let go).
        const Session by_hand = run(op.completed + op.interrupted + op.backing_out + "key esc\n");
        ASSERT_EQ(by_hand.settings.size(), static_cast<size_t>(model::settings_file_bytes));
        for (const Route& route : routes) {
            SCOPED_TRACE(route.name);
            const std::string script = op.completed + op.interrupted +
                                       (route.backs_out ? op.backing_out : "") + route.script_end;
            const Session s = run(script, polls_of(op.completed + op.interrupted), route.at_end);
            const bool idle = op.backing_out.empty();
            EXPECT_EQ(s.exit.status, idle ? route.status_when_idle : route.status);
            EXPECT_TRUE(s.exit.planes == reference.exit.planes) << "the picture differs";
            EXPECT_EQ(s.settings, by_hand.settings);
        }
    }
}

}  // namespace
