// run_panel from scripted sessions: which presses reach which handlers, with
// which button bits, and when the loop ends.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "event_loop_fixture.h"
#include "panel/display.h"
#include "panel/event_loop.h"
#include "platform/host_requests.h"

namespace {

using panel::Button;
using paneltest::Call;
using paneltest::end_of_panel;
using paneltest::PanelTest;
using paneltest::record;
using paneltest::record_action;

// Frame at (200, 150), 160x60. Absolute positions of the records' top-left
// corners are given beside them.
enum Record : int16_t {
    // The values are indices into the table that make_panel builds, where index 0 is the frame, so
    // this enum and the rows there must keep the same order. The absolute corners are the frame's
    // (200, 150) plus the row's offset: 200 + 8, 150 + 8 gives (208, 158).
    plain = 1,        // (208, 158)
    no_right = 2,     // (228, 158)
    no_left = 3,      // (248, 158)
    disabled = 4,     // (268, 158)
    hidden = 5,       // (288, 158)
    kind_six = 6,     // (308, 158)
    kind_twelve = 7,  // (328, 158)
    overlap_a = 8,    // (208, 178)
    overlap_b = 9,    // (216, 178), under overlap_a for x 216..223
    outside = 10,     // (380, 150): beside the frame, still a record
    quitter = 11,     // (248, 178)
    stopper = 12,     // (268, 178)
};

// Records the call before stopping, so a case can check both that the action ran and that the loop
// handled no later press.
void stop_action(int16_t index, int16_t bits) {
    record_action(index, bits);
    panel::stop_panel();
}

class DispatchTest : public PanelTest {
  protected:
    // Row 0 holds absolute screen coordinates; the other rows are offsets from it. Assigning the
    // whole table anew also undoes anything a previous run changed in the records.
    void make_panel() {
        const auto k0 = panel::kind_plain;
        records = {
            record(200, 150, 160, 60, k0, record_action),
            record(8, 8, 16, 16, k0, record_action),
            record(28, 8, 16, 16, k0, record_action, panel::style_no_right),
            record(48, 8, 16, 16, k0, record_action, panel::style_no_left),
            record(68, 8, 16, 16, k0, record_action, 0, panel::state_disabled),
            record(88, 8, 16, 16, k0, record_action, 0, panel::state_hidden),
            record(108, 8, 16, 16, 6, record_action),
            record(128, 8, 16, 16, 12, record_action),
            record(8, 28, 16, 16, k0, record_action),
            record(16, 28, 16, 16, k0, record_action),
            record(180, 0, 16, 16, k0, record_action),
            record(48, 28, 16, 16, panel::kind_quit_button, record_action),
            record(68, 28, 16, 16, k0, stop_action),
            end_of_panel(),
        };
    }

    // Runs the loop over the script with the kind-0 handler and the canvas
    // handler writing down their calls.
    void run(const std::string& script, bool with_canvas = true) {
        use_script(script);
        make_panel();
        // Only kind_plain gets the recording handler. The quit button has another kind, so a press
        // on it is expected to leave just an "action" entry.
        panel::kind_handlers[panel::kind_plain] = paneltest::record_kind;
        if (with_canvas) panel::set_canvas_handler(paneltest::record_canvas);
        // Mode 2 saves into the fixture's own buffers. The 160x60 frame needs (160 + 7) / 8 + 1 =
        // 21 bytes a row, so 21 * 60 = 1260 of the 8000 bytes per plane.
        panel::set_save_under(2, buffers[0].data(), buffers[1].data(), buffers[2].data(),
                              buffers[3].data());
        // Read as the last step before the loop, so a later difference can come only from
        // run_panel.
        counter_before = cursor_counter();
        panel::run_panel(200, 150, records.data());
    }

    // current_panel still points into this vector after run_panel returns, so it has to outlive
    // the checks that follow.
    std::vector<Button> records;
    std::array<std::array<uint8_t, 8000>, 4> buffers{};
    int counter_before = 0;
};

// A full dispatch is two calls in this order, the kind's handler and then the record's action,
// both with the same index and button bits.
std::vector<Call> dispatched(int16_t index, int16_t bits) {
    return {{"kind", index, bits}, {"action", index, bits}};
}

std::vector<Call> concat(std::vector<Call> a, const std::vector<Call>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An empty expected list means that the script must reach no handler at all.
struct DispatchCase {
    const char* name;
    std::string script;
    std::vector<Call> expected;
};

TEST_F(DispatchTest, PressesReachTheRightHandlersWithTheirButtonBits) {
    // Bits are 1 for left, 2 for right and 3 for both, and they describe all buttons held at the
    // press: adding right to a held left gives 3, not 2. The style flags refuse only the single
    // button they name, so 3 still passes on a no_right or no_left record. A click placed after
    // Esc, quit or stop_panel is there to show that the loop had already ended.
    const DispatchCase cases[] = {
        {"left press on a record", "click left 210 160\n", dispatched(plain, 1)},
        {"right press on a record", "click right 223 173\n", dispatched(plain, 2)},
        {"both buttons at once", "click both 210 160\n", dispatched(plain, 3)},
        {"held button dispatches once",
         "move 210 160\ndown left\nidle 20\nmove 215 165\nidle 5\nup left\n", dispatched(plain, 1)},
        {"moving and releasing never dispatch",
         "move 210 160\nmove 230 160\nidle 5\nup left\nup right\n",
         {}},
        {"left, then right added while held", "move 210 160\ndown left\ndown right\n",
         concat(dispatched(plain, 1), dispatched(plain, 3))},
        {"right, then left added while held", "move 210 160\ndown right\ndown left\n",
         concat(dispatched(plain, 2), dispatched(plain, 3))},
        {"left + right on a style_no_right record", "move 230 160\ndown left\ndown right\n",
         concat(dispatched(no_right, 1), dispatched(no_right, 3))},
        {"both at once on a style_no_right record", "click both 230 160\n",
         dispatched(no_right, 3)},
        {"right press on a style_no_right record", "click right 230 160\n", {}},
        {"left press on a style_no_left record", "click left 250 160\n", {}},
        {"right press on a style_no_left record", "click right 250 160\n", dispatched(no_left, 2)},
        {"both on a style_no_left record", "click both 250 160\n", dispatched(no_left, 3)},
        {"disabled record", "click left 270 160\nclick right 270 160\n", {}},
        {"hidden record is still hit", "click left 290 160\n", dispatched(hidden, 1)},
        {"kind 6 runs nothing, not even the action", "click left 310 160\n", {}},
        {"kind 12 runs nothing, not even the action", "click left 330 160\n", {}},
        {"overlapping records: the first wins", "click left 220 180\n", dispatched(overlap_a, 1)},
        {"beside the overlap: the second", "click left 226 180\n", dispatched(overlap_b, 1)},
        {"the frame itself", "click left 355 205\n", dispatched(0, 1)},
        {"a record outside the frame", "click left 385 155\n", dispatched(outside, 1)},
        {"outside the panel",
         "click left 100 100\nclick right 360 150\n",
         {{"canvas", -1, 1}, {"canvas", -1, 2}}},
        {"just below the frame's bottom edge", "click both 359 210\n", {{"canvas", -1, 3}}},
        {"Esc ends the loop before the next press", "key esc\nclick left 210 160\n", {}},
        {"other keys are swallowed",
         "key 13\nkey 65\nkey 0\nclick left 210 160\nkey 32\nclick left 226 180\n",
         concat(dispatched(plain, 1), dispatched(overlap_b, 1))},
        {"quit runs its action once and ends the loop",
         "click left 250 180\nclick left 210 160\n",
         {{"action", quitter, 1}}},
        {"stop_panel ends the loop after the dispatch", "click right 270 180\nclick left 210 160\n",
         dispatched(stopper, 2)},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.script);
        // Compares the whole list, so a missing, extra or reordered call fails, as would one left
        // over from an earlier case.
        EXPECT_EQ(paneltest::calls(), c.expected);
        EXPECT_EQ(cursor_counter(), counter_before);
        EXPECT_EQ(cursor_visible_writes(), 0u);
        EXPECT_EQ(grcg_mode(), 0);
    }
}

TEST_F(DispatchTest, PressOutsideWithoutCanvasHandlerDoesNothing) {
    fill_pattern();
    // Both points miss the frame (x 200..359, y 150..209) and the record beside it, so the only
    // possible receiver would be the canvas handler, which is not set here.
    run("click left 100 100\nclick right 5 5\n", false);
    EXPECT_TRUE(paneltest::calls().empty());
}

// The loop leaves the screen as it found it and the cursor hidden again;
// hit_test's last answer stays in current_button.
TEST_F(DispatchTest, LoopEndsWithThePanelHiddenAndThePictureRestored) {
    use_script("click left 226 180\n");
    fill_pattern();
    const std::vector<uint8_t> before = all_planes();
    // The steps of run are spelled out here because a record has to change between building the
    // table and starting the loop.
    make_panel();
    // The record beside the frame draws outside the saved rectangle.
    records[outside].state = panel::state_hidden;
    // The saved rows start at byte 200 / 8 = 25 and are 21 bytes wide, covering x 200..367. The
    // record at x 380 lies beyond that, and hide_panel could not restore what it drew.
    panel::set_save_under(2, buffers[0].data(), buffers[1].data(), buffers[2].data(),
                          buffers[3].data());
    const int counter = cursor_counter();
    panel::run_panel(200, 150, records.data());
    EXPECT_EQ(all_planes(), before);
    EXPECT_EQ(cursor_counter(), counter);
    // x 226 is past overlap_a's last column, 223, but within overlap_b's 216..231. Ending the loop
    // does not reset the index.
    EXPECT_EQ(panel::current_button, overlap_b);
    EXPECT_EQ(panel::current_panel, records.data());
}

struct HitCase {
    int16_t x, y, expected;
};

// hit_test on the mouse position: frame edges are inclusive at the top-left
// and exclusive at the bottom-right, buttons are tested in table order.
TEST_F(DispatchTest, HitTestFindsTheFirstRecordUnderTheMouse) {
    make_panel();
    // No loop runs in this test, so the panel and the mouse position that hit_test reads are set
    // by hand.
    panel::current_panel = records.data();
    // The frame answers only when no other record contains the point: (223, 173) is the last pixel
    // of record 1, and (224, 173) falls through to 0. (379, 150) lies in the gap between the
    // frame's last column, 359, and the outside record at 380.
    const HitCase cases[] = {
        {200, 150, 0}, {359, 209, 0},  {360, 150, -1}, {200, 210, -1}, {199, 180, -1},
        {208, 158, 1}, {223, 173, 1},  {224, 173, 0},  {220, 180, 8},  {224, 180, 9},
        {290, 160, 5}, {380, 150, 10}, {395, 165, 10}, {396, 165, -1}, {379, 150, -1},
    };
    for (const HitCase& c : cases) {
        platform::mouse_state.x = c.x;
        platform::mouse_state.y = c.y;
        EXPECT_EQ(panel::hit_test(), c.expected) << c.x << ", " << c.y;
        // A miss is stored too: current_button becomes -1 rather than keeping the previous hit.
        EXPECT_EQ(panel::current_button, c.expected);
    }
}

// wait_event compares with the state the last poll left, wherever that poll
// was: a button already down when it starts is no new press.
TEST_F(DispatchTest, WaitEventCountsOnlyNewPresses) {
    // Three waits consume this script: the first returns at the left press, the second at the
    // right press, the third at Esc.
    use_script("down left\nidle 3\nup left\ndown right\nkey 65\nkey esc\n");
    EXPECT_EQ(panel::wait_event(), 0);
    EXPECT_EQ(platform::mouse_state.left, 1);
    // Starts with left still down, so it passes over the idle polls and the release and returns
    // only at the right press.
    EXPECT_EQ(panel::wait_event(), 0);
    EXPECT_EQ(platform::mouse_state.right, 1);
    EXPECT_EQ(platform::mouse_state.left, 0);
    // 27 is the code of Esc; the key 65 ahead of it is dropped without ending the wait.
    EXPECT_EQ(panel::wait_event(), 27);
}

// A host request pending while the loop waits is handed to the handler, one
// request a turn, and the wait goes on to the press; without a handler the
// requests wait.
std::vector<uint32_t> served_sizes;
void serve_one() {
    platform::HostPicture picture;
    if (platform::take_host_picture(picture)) served_sizes.push_back(picture.bytes_given);
}

TEST_F(DispatchTest, WaitEventServesHostRequestsAndGoesOnWaiting) {
    for (const bool with_handler : {true, false}) {
        SCOPED_TRACE(with_handler ? "with a handler" : "without");
        use_script("idle 3\ndown left\n");
        served_sizes.clear();
        if (with_handler) panel::set_host_request_handler(serve_one);
        pc98().push_host_request(machine::open_bytes_request("a.frm", std::vector<uint8_t>(5)));
        pc98().push_host_request(machine::open_bytes_request("b.frm", std::vector<uint8_t>(7)));
        EXPECT_EQ(panel::wait_event(), 0);
        EXPECT_EQ(platform::mouse_state.left, 1);
        if (with_handler) {
            EXPECT_EQ(served_sizes, (std::vector<uint32_t>{5, 7}));
            EXPECT_FALSE(platform::host_request_pending());
        } else {
            EXPECT_TRUE(served_sizes.empty());
            EXPECT_TRUE(platform::host_request_pending());
        }
    }
}

}  // namespace
