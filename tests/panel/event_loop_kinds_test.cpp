// The kind handlers: toggles, radio runs, number buttons, command flashes and
// sub-panels, on hand-made panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "event_loop_fixture.h"
#include "machine/pc98.h"
#include "model/settings.h"
#include "panel/display.h"
#include "panel/event_loop.h"
#include "panel/kinds.h"

namespace {

using panel::Button;
using paneltest::Call;
using paneltest::end_of_panel;
using paneltest::PanelTest;
using paneltest::record;

// With the frame at (40, 40), a record at (8, 8) covers screen pixels 48 to 63 both ways. The
// scripted clicks at 50 50 further down depend on that.
constexpr int16_t frame_x = 40;
constexpr int16_t frame_y = 40;
// record() gives face 7 and ink 0, and plain bevels are 0 and 15, so a pixel of colour 9 can only
// be one that no redraw has reached.
constexpr int scribble = 9;

class KindTest : public PanelTest {
  protected:
    // The table goes into the fixture before the panel is shown, because the panel code keeps a
    // pointer to the records and the handlers change them in place. A local table would be gone by
    // the time a test calls a handler.
    void show(std::vector<Button> table) {
        records = std::move(table);
        panel::set_save_under(0, nullptr, nullptr, nullptr, nullptr);
        panel::show_panel(frame_x, frame_y, records.data());
    }

    int left(int16_t n) const { return frame_x + records[n].x; }
    int top(int16_t n) const { return frame_y + records[n].y; }

    // Paints record n's rectangle over, so that a redraw shows.
    void scribble_over(int16_t n) {
        // Covers exactly the record's own rectangle. The panels leave gaps between buttons or use
        // a single button, so painting one does not spoil the check of another.
        for (int y = 0; y < records[n].height; ++y) {
            for (int x = 0; x < records[n].width; ++x)
                set_pixel(left(n) + x, top(n) + y, scribble);
        }
    }
    // Samples one pixel at (8, 8) inside the button, which needs a button at least 9 pixels wide
    // and high. Face 7 and ink 0 both count as redrawn.
    bool redrawn(int16_t n) { return pixel(left(n) + 8, top(n) + 8) != scribble; }

    // A square bevel: white on top when raised, black when sunken.
    bool drawn_sunken(int16_t n) {
        // Column 5 keeps clear of the corners, where the two bevel colours meet. A square bevel
        // gives 0 + 15 either way round, while scribble gives 18 and a bare face 14, so the sum
        // check catches a button that has no bevel at all.
        const int top_edge = pixel(left(n) + 5, top(n));
        const int bottom_edge = pixel(left(n) + 5, top(n) + records[n].height - 1);
        EXPECT_EQ(top_edge + bottom_edge, 15) << "record " << n << " has no bevel";
        return top_edge == 0;
    }

    std::vector<Button> records;
};

// The group is also the index of the toggle's byte in OptionBytes, which is how a case ties the
// button to an option.
Button toggle(int16_t x, int8_t group, uint8_t state) {
    return record(x, 8, 16, 16, panel::kind_toggle_button, nullptr, 0, state, group);
}

// Option and state are given separately so that a case can start with the two out of step and show
// which one the handler reads.
struct ToggleCase {
    const char* name;
    int8_t group;
    uint8_t option_before, state_before;
    uint8_t option_after, state_after;
};

TEST_F(KindTest, ToggleInvertsItsOptionAndOnlyTheOnBit) {
    const ToggleCase cases[] = {
        {"off to on", model::opt_lasso, 0, 0x00, 1, 0x01},
        {"on to off", model::opt_lasso, 1, 0x01, 0, 0x00},
        {"the option decides, not the state", model::opt_lasso, 1, 0x00, 0, 0x00},
        {"group 0 reads its own on bit", 0, 1, 0x00, 1, 0x01},
        {"group 0, on to off", 0, 0, 0x01, 0, 0x00},
        {"flat frame bit kept", model::opt_diagonal, 0, 0x02, 1, 0x03},
        {"damaged value 7 counts as on", model::opt_lasso, 7, 0x00, 0, 0x00},
        {"damaged value 255 counts as on", model::opt_lasso, 255, 0x01, 0, 0x00},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset_panel_modules();
        show({record(0, 0, 200, 60), toggle(8, c.group, c.state_before), end_of_panel()});
        model::program_settings.options[c.group] = c.option_before;

        panel::kind_toggle(1, 1);

        EXPECT_EQ(model::program_settings.options[c.group], c.option_after);
        EXPECT_EQ(records[1].state, c.state_after);
        if ((c.state_after & panel::state_flat) == 0) {
            EXPECT_EQ(drawn_sunken(1), c.option_after == 1);
        }
        EXPECT_EQ(grcg_mode(), 0);
    }
}

// Records 2..5 form the run of group 7; record 1 (group 5) before it and
// records 6 (group 8) and 7 (group 7 again, a run of its own) after it are
// outside the run, and are on so that a wrong clear would show.
std::vector<Button> radio_panel(uint8_t selected) {
    std::vector<Button> table = {record(0, 0, 200, 60),
                                 toggle(8, model::opt_skip_shade_1, panel::state_on)};
    for (int16_t i = 0; i < 4; ++i) {
        const uint8_t on = i == selected ? panel::state_on : 0;
        table.push_back(record(static_cast<int16_t>(28 + 20 * i), 8, 16, 16,
                               panel::kind_radio_button, nullptr, 0, on, 7));
    }
    table.push_back(
        record(108, 8, 16, 16, panel::kind_radio_button, nullptr, 0, panel::state_on, 8));
    table.push_back(
        record(128, 8, 16, 16, panel::kind_radio_button, nullptr, 0, panel::state_on, 7));
    table.push_back(end_of_panel());
    return table;
}

struct RadioCase {
    const char* name;
    uint8_t selected;  // OptionBytes[7] before; a member of 2..5 is on for 0..3
    int16_t pressed;
    uint8_t selected_after;
    // The member switched off comes first and the pressed one second; the bevel checks at the end
    // of the test rely on this order.
    std::vector<int16_t> redrawn;
};

TEST_F(KindTest, RadioMovesTheSelectionWithinItsRunOnly) {
    const RadioCase cases[] = {
        {"second to third", 1, 4, 2, {3, 4}},
        {"last to first", 3, 2, 0, {5, 2}},
        {"first to last", 0, 5, 3, {2, 5}},
        {"the selected member changes nothing", 1, 3, 1, {}},
        {"damaged: one past the run", 4, 3, 1, {3}},
        {"damaged: two past the run", 5, 2, 0, {2}},
        {"damaged: far past the run", 200, 5, 3, {5}},
    };
    for (const RadioCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset_panel_modules();
        show(radio_panel(c.selected));
        model::program_settings.options[7] = c.selected;
        model::program_settings.options[8] = 0;
        const std::vector<Button> before = records;
        for (int16_t n = 1; n <= 7; ++n)
            scribble_over(n);

        panel::kind_radio(c.pressed, 1);

        EXPECT_EQ(model::program_settings.options[7], c.selected_after);
        EXPECT_EQ(model::program_settings.options[8], 0);
        for (int16_t n = 1; n <= 7; ++n) {
            SCOPED_TRACE(n);
            const bool expect_redrawn =
                std::find(c.redrawn.begin(), c.redrawn.end(), n) != c.redrawn.end();
            EXPECT_EQ(redrawn(n), expect_redrawn);
            uint8_t state = before[n].state;
            if (c.selected != c.selected_after) {
                if (n == c.pressed) state |= panel::state_on;
                if (c.selected < 4 && n == 2 + c.selected) state &= ~panel::state_on;
            }
            EXPECT_EQ(records[n].state, state);
        }
        if (!c.redrawn.empty()) {
            EXPECT_TRUE(drawn_sunken(c.pressed));
        }
        if (c.redrawn.size() == 2) {
            EXPECT_FALSE(drawn_sunken(c.redrawn[0]));
        }
    }
}

struct NumberCase {
    uint16_t kind;
    int16_t width;
    int16_t rel;  // mouse column inside the button
    // Bit 1 is the left button and adds, 2 subtracts. With both down, 3, the step is added, as in
    // 3 to 13.
    int16_t bits;
    int16_t before, after;
};

TEST_F(KindTest, NumberButtonStepsByTheDigitCellUnderTheMouse) {
    const NumberCase cases[] = {
        {10, 16, 0, 1, 3, 13},    {10, 16, 7, 1, 3, 13},         {10, 16, 8, 1, 3, 4},
        {10, 16, 15, 1, 3, 4},    {10, 16, 0, 2, 30, 20},        {10, 16, 8, 2, 3, 2},
        {10, 16, 3, 3, 3, 13},    {10, 16, 12, 3, 3, 4},         {10, 16, 0, 1, 99, 109},
        {10, 24, 0, 1, 0, 100},   {10, 24, 9, 2, 0, -10},        {10, 24, 23, 1, 0, 1},
        {11, 32, 0, 1, 5, 15},    {11, 32, 15, 2, 5, -5},        {11, 32, 16, 1, 5, 6},
        {11, 16, 0, 2, 5, 4},     {10, 16, 8, 1, 32767, -32768}, {10, 16, 8, 2, -32768, 32767},
        {10, 40, 0, 1, 0, 10000}, {10, 40, 39, 2, 10000, 9999},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " width " << c.width << " rel "
                                        << c.rel << " bits " << c.bits);
        reset_panel_modules();
        show({record(0, 0, 200, 60), record(100, 8, c.width, 16, c.kind, nullptr, 0, 0, 2),
              end_of_panel()});
        model::program_settings.counters[2] = c.before;
        model::program_settings.counters[1] = 77;
        scribble_over(1);
        platform::mouse_state.x = static_cast<int16_t>(frame_x + 100 + c.rel);
        platform::mouse_state.y = frame_y + 12;

        panel::kind_number(1, c.bits);

        EXPECT_EQ(model::program_settings.counters[2], c.after);
        EXPECT_EQ(model::program_settings.counters[1], 77);
        EXPECT_TRUE(redrawn(1));
    }
}

// A command button shows sunken for the flash and raised afterwards; its
// stored state is never changed.
TEST_F(KindTest, CommandFlashLeavesTheButtonRaisedAndItsStateAsItWas) {
    show({record(0, 0, 200, 60), record(8, 8, 16, 16, panel::kind_command_button, nullptr, 0, 0),
          end_of_panel()});
    scribble_over(1);
    // The handler may hide the cursor while it draws, but hides and shows have to balance, so the
    // counter must come back to this value.
    const int counter = cursor_counter();
    panel::kind_command(1, 1);
    EXPECT_TRUE(redrawn(1));
    EXPECT_FALSE(drawn_sunken(1));
    EXPECT_EQ(records[1].state, 0);
    EXPECT_EQ(cursor_counter(), counter);
}

// Sees the screen at every retrace edge, as the monitor presents it there.
class RetraceWatcher : public machine::Monitor {
  public:
    // The callback runs inside the handler under test, at each refresh of the monitor, so it sees
    // states that are gone by the time the handler returns.
    explicit RetraceWatcher(std::function<void()> look) : look_(std::move(look)) {}
    void refresh() override { look_(); }

  private:
    std::function<void()> look_;
};

// The flash of a command button, and of the quit button, lasts exactly five
// retraces: the screen at every retrace edge of the handler shows it sunken.
TEST_F(KindTest, CommandFlashShowsSunkenForFiveRetraces) {
    const struct {
        const char* name;
        panel::ButtonHandler handler;
        uint16_t kind;
        uint8_t running_after;
    } cases[] = {
        {"command", panel::kind_command, panel::kind_command_button, 1},
        {"quit", panel::kind_quit, panel::kind_quit_button, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_panel_modules();
        show({record(0, 0, 200, 60), record(8, 8, 16, 16, c.kind, nullptr, 0, 0), end_of_panel()});
        std::vector<bool> sunken_at_retraces;
        RetraceWatcher watcher([&] { sunken_at_retraces.push_back(drawn_sunken(1)); });
        // Attached after show, so that only retraces inside the handler are counted.
        pc98().attach_monitor(&watcher);
        const int counter = cursor_counter();
        panel::panel_running = 1;

        c.handler(1, 1);

        // Detached before the watcher goes out of scope at the end of this pass, since the machine
        // was given only its address.
        pc98().attach_monitor(nullptr);
        // Comparing the whole list checks the number of retraces and the look at each: a fourth or
        // sixth retrace fails just as a raised button does.
        EXPECT_EQ(sunken_at_retraces, std::vector<bool>(5, true));
        EXPECT_FALSE(drawn_sunken(1));
        EXPECT_EQ(cursor_counter(), counter);
        EXPECT_EQ(panel::panel_running, c.running_after);
    }
}

// Record 2 covers x 308 to 323 and y 228 to 243 on the screen, so the second click, at 310 230,
// lands on it and not on record 1.
Button sub_panel_record[] = {
    record(300, 220, 120, 40),
    record(90, 20, 16, 16, panel::kind_plain, paneltest::record_action),
    record(8, 8, 16, 16, panel::kind_plain, paneltest::record_action),
    end_of_panel(),
};

// A sub-panel record replaces the shown Panel by its own at the position in
// that Panel's record 0; its action field is not called, and the loop goes on
// with the new Panel.
TEST_F(KindTest, SubPanelOpensItsPanelAndTheLoopDispatchesIt) {
    // use_script also resets the panel modules and clears the call log, so it has to come before
    // the rest of the setup.
    use_script("click left 50 50\nclick left 310 230\n");
    std::array<std::array<uint8_t, 8000>, 4> buffers{};
    panel::set_save_under(2, buffers[0].data(), buffers[1].data(), buffers[2].data(),
                          buffers[3].data());
    // With a plain background, a strip put back at the wrong place could go unnoticed; in this
    // pattern it changes the comparison at the end.
    fill_pattern();
    const std::vector<uint8_t> before = all_planes();
    records = {record(0, 0, 200, 60),
               record(8, 8, 16, 16, panel::kind_sub_panel, paneltest::record_action),
               end_of_panel()};
    records[1].sub_panel = sub_panel_record;
    const int counter = cursor_counter();

    panel::run_panel(frame_x, frame_y, records.data());

    // One call, with index 2, proves both halves: the opening record's action was skipped, and the
    // second click was looked up in the new panel.
    EXPECT_EQ(paneltest::calls(), (std::vector<Call>{{"action", 2, 1}}));
    EXPECT_EQ(panel::current_panel, sub_panel_record);
    EXPECT_EQ(sub_panel_record[0].x, 300);
    EXPECT_EQ(all_planes(), before);
    EXPECT_EQ(cursor_counter(), counter);
}

// The sub-panel pointer is left unset here. The press then opens nothing, does not fall back to
// the action, and keeps the first panel current.
TEST_F(KindTest, SubPanelRecordWithoutAPanelRunsNothing) {
    use_script("click left 50 50\n");
    records = {record(0, 0, 200, 60),
               record(8, 8, 16, 16, panel::kind_sub_panel, paneltest::record_action),
               end_of_panel()};
    panel::run_panel(frame_x, frame_y, records.data());
    EXPECT_TRUE(paneltest::calls().empty());
    EXPECT_EQ(panel::current_panel, records.data());
}

// open_panel returns what show_panel answers, and marks the press handled so
// that the record's action is skipped.
TEST_F(KindTest, OpenPanelMarksThePressHandled) {
    show({record(0, 0, 200, 60), end_of_panel()});
    // Cleared first, so that the 1 found below must come from open_panel.
    panel::panel_handled = 0;
    EXPECT_EQ(panel::open_panel(sub_panel_record), 0);
    EXPECT_EQ(panel::panel_handled, 1);
    EXPECT_EQ(panel::current_panel, sub_panel_record);
    EXPECT_EQ(sub_panel_record[0].x, 300);
    EXPECT_EQ(sub_panel_record[0].y, 220);
}

}  // namespace
