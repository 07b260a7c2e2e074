/*
 * Runs the mouse and keyboard calls against a simulated machine that answers with forced register
 * values or from a script. A poll takes the next step of the script and leaves the decoded buttons
 * and position in the shared mouse_state, which the assertions then read. The script therefore
 * serves as a clock: "idle 3" lasts three polls, and the exact poll counts show that a wait ends
 * on the poll that meets its condition. Adding or removing a step shifts the counts expected after
 * it.
 */
#include <gtest/gtest.h>

#include "platform/mouse.h"
#include "support/machine_fixture.h"

namespace {

using platform::mouse_state;

// Register values the driver answers with, and the buttons they must decode to. In these rows
// right is 1 exactly when BX is above 1. Left is bit 0 of BX when AX is 3, and otherwise 1 when AX
// is above 3, compared unsigned: AX=0x8000 gives left 1, while AX=2, BX=3 gives only right.
struct DecodeCase {
    uint16_t ax, bx;
    int16_t left, right;
};

class MouseTest : public test::MachineTest {};

TEST_F(MouseTest, PollDecodesBothAnswerConventions) {
    const DecodeCase cases[] = {
        {3, 0, 0, 0},           {3, 1, 1, 0}, {3, 2, 0, 1},      {3, 3, 1, 1},
        {3, 4, 0, 1},           {3, 5, 1, 1}, {0xffff, 0, 1, 0}, {0, 0xffff, 0, 1},
        {0xffff, 0xffff, 1, 1}, {0, 0, 0, 0}, {1, 0, 0, 0},      {2, 0, 0, 0},
        {1, 1, 0, 0},           {2, 3, 0, 1}, {4, 0, 1, 0},      {0x8000, 1, 1, 0},
    };
    for (const DecodeCase& c : cases) {
        force_mouse_answer(c.ax, c.bx, 639, 399);
        platform::poll_mouse();
        SCOPED_TRACE(testing::Message() << "AX=" << c.ax << " BX=" << c.bx);
        EXPECT_EQ(mouse_state.left, c.left);
        EXPECT_EQ(mouse_state.right, c.right);
        EXPECT_EQ(mouse_state.x, 639);
        EXPECT_EQ(mouse_state.y, 399);
        // The position differs from the forced 639, 399, so a result taken from the last poll
        // instead of the arguments would show.
        platform::MouseState decoded = platform::decode_mouse(c.ax, c.bx, 17, 23);
        EXPECT_EQ(decoded.left, c.left);
        EXPECT_EQ(decoded.right, c.right);
        EXPECT_EQ(decoded.x, 17);
        EXPECT_EQ(decoded.y, 23);
    }
}

TEST_F(MouseTest, DriverAnswersTheSameStateInBothConventions) {
    for (machine::MouseMode mode : {machine::MouseMode::bits, machine::MouseMode::words}) {
        machine::Config config = default_config();
        config.mouse = mode;
        config.has_input_script = true;
        config.input_script_text = "move 10 20\ndown left\ndown right\nup left\nup right\n";
        reboot(config);
        ASSERT_TRUE(platform::mouse_present());
        const int16_t expected[][4] = {
            {0, 0, 10, 20}, {1, 0, 10, 20}, {1, 1, 10, 20}, {0, 1, 10, 20}, {0, 0, 10, 20}};
        // One row per script step: the move changes only the position, then each button goes down
        // and comes up on its own poll.
        for (const auto& e : expected) {
            platform::poll_mouse();
            EXPECT_EQ(mouse_state.left, e[0]);
            EXPECT_EQ(mouse_state.right, e[1]);
            EXPECT_EQ(mouse_state.x, e[2]);
            EXPECT_EQ(mouse_state.y, e[3]);
        }
    }
}

TEST_F(MouseTest, ResetFindsTheDriverAndLeavesTheCursorHidden) {
    EXPECT_TRUE(platform::mouse_present());
    EXPECT_EQ(cursor_counter(), -1);
    EXPECT_FALSE(pc98().mouse().cursor_shown());
    platform::mouse_cursor(1);
    EXPECT_TRUE(pc98().mouse().cursor_shown());
    // Any nonzero argument shows the cursor, and shows nest: the counter goes -1, 0, 1, so the
    // first hide only returns it to 0 and the second one hides the cursor.
    platform::mouse_cursor(7);
    platform::mouse_cursor(0);
    EXPECT_EQ(cursor_counter(), 0);
    EXPECT_TRUE(pc98().mouse().cursor_shown());
    platform::mouse_cursor(0);
    EXPECT_EQ(cursor_counter(), -1);
    EXPECT_FALSE(pc98().mouse().cursor_shown());

    machine::Config config = default_config();
    config.mouse = machine::MouseMode::none;
    reboot(config);
    EXPECT_FALSE(platform::mouse_present());
    platform::mouse_cursor(1);
    EXPECT_FALSE(pc98().mouse().cursor_shown());
}

TEST_F(MouseTest, ResetPutsThePointerMidScreenWithNoButtonDown) {
    use_script("move 5 6\ndown both\n");
    platform::poll_mouse();
    platform::poll_mouse();
    // Called here for its reset: it replaces the 5, 6 and the two held buttons left by the script.
    EXPECT_TRUE(platform::mouse_present());
    platform::poll_mouse();  // the script has ended: the state stays
    EXPECT_EQ(mouse_state.x, 320);
    EXPECT_EQ(mouse_state.y, 200);
    EXPECT_EQ(mouse_state.left, 0);
    EXPECT_EQ(mouse_state.right, 0);
}

TEST_F(MouseTest, WaitClickFirstWaitsForTheHeldRightButtonToComeUp) {
    use_script("down right\nidle 2\nup right\nidle 1\nmove 30 40\ndown left\n");
    platform::poll_mouse();
    ASSERT_EQ(mouse_state.right, 1);
    platform::wait_click();
    EXPECT_EQ(mouse_state.left, 1);
    EXPECT_EQ(mouse_state.right, 0);
    EXPECT_EQ(mouse_state.x, 30);
    EXPECT_EQ(mouse_state.y, 40);
    // One poll sees the press, then the wait takes two idle, one release, one idle, one move and
    // the left press: 1 + 6 = 7.
    EXPECT_EQ(pc98().tally().polls, 7u);
}

TEST_F(MouseTest, WaitClickReportsBothButtonsPressedTogether) {
    use_script("idle 3\ndown both\n");
    platform::wait_click();
    EXPECT_EQ(mouse_state.left, 1);
    EXPECT_EQ(mouse_state.right, 1);
    EXPECT_EQ(pc98().tally().polls, 4u);
}

TEST_F(MouseTest, WaitMouseChangeReturnsAtTheFirstDifference) {
    use_script("move 100 100\nidle 4\nmove 100 101\nidle 2\ndown right\n");
    platform::poll_mouse();
    platform::wait_mouse_change();
    EXPECT_EQ(mouse_state.y, 101);
    // The move, four idle polls and the changed y make 6; two more idle polls and the press make
    // 9.
    EXPECT_EQ(pc98().tally().polls, 6u);
    platform::wait_mouse_change();
    EXPECT_EQ(mouse_state.right, 1);
    EXPECT_EQ(mouse_state.x, 100);
    EXPECT_EQ(mouse_state.y, 101);
    EXPECT_EQ(pc98().tally().polls, 9u);
}

TEST_F(MouseTest, WaitMouseChangePollsAtLeastOnce) {
    use_script("idle 1\nmove 1 1\n");
    // The stored position equals the one the script reaches on its second poll. The first poll
    // still reads mid-screen, which already differs, so the wait ends there.
    platform::mouse_state.x = 1;
    platform::mouse_state.y = 1;
    platform::wait_mouse_change();  // the first poll differs from the stored state
    EXPECT_EQ(mouse_state.x, 320);
    EXPECT_EQ(pc98().tally().polls, 1u);
}

TEST_F(MouseTest, ReadKeyGivesZeroWhileNoKeyWaits) {
    EXPECT_EQ(platform::read_key(), 0);
    use_script("idle 1\nkey 65\nkey esc\nidle 3\n");
    EXPECT_EQ(platform::read_key(), 0);
    platform::poll_mouse();
    // Reading a key does not advance the script; only the polls bring the two keys in, and they
    // come out in the order they arrived.
    EXPECT_EQ(platform::read_key(), 0);
    platform::poll_mouse();
    platform::poll_mouse();
    EXPECT_EQ(platform::read_key(), 65);
    EXPECT_EQ(platform::read_key(), 27);
    EXPECT_EQ(platform::read_key(), 0);
}

TEST_F(MouseTest, ResetMouseStateClearsTheLastPoll) {
    force_mouse_answer(3, 3, 5, 6);
    platform::poll_mouse();
    // Clears to 0, 0 and not to the mid-screen position that a driver reset gives.
    platform::reset_mouse_state();
    EXPECT_EQ(mouse_state.left, 0);
    EXPECT_EQ(mouse_state.right, 0);
    EXPECT_EQ(mouse_state.x, 0);
    EXPECT_EQ(mouse_state.y, 0);
}

}  // namespace
