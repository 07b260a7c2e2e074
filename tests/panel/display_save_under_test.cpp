// show_panel / hide_panel: the saved rectangle, the three save-under modes and
// the cursor discipline around them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "event_loop_fixture.h"
#include "panel/display.h"
#include "platform/mouse.h"

namespace {

using panel::Button;
using paneltest::end_of_panel;
using paneltest::PanelTest;
using paneltest::record;

class SaveUnderTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (auto& buffer : buffers)
            buffer.fill(0xa5);
    }

    // A fresh machine and module state for the next case of a table.
    void fresh() {
        reboot(default_config());
        reset_panel_modules();
        for (auto& buffer : buffers)
            buffer.fill(0xa5);
    }

    void use_given_buffers() {
        panel::set_save_under(2, buffers[0].data(), buffers[1].data(), buffers[2].data(),
                              buffers[3].data());
    }

    // A frame with one button on it, both with visible faces.
    void make_panel(int16_t width, int16_t height) {
        records = {record(0, 0, width, height), record(4, 4, 16, 16), end_of_panel()};
        records[0].faceColour = 7;
        records[1].faceColour = 12;
    }

    std::array<std::array<uint8_t, 8000>, 4> buffers{};
    std::vector<Button> records;
};

struct Placement {
    const char* name;
    int16_t x, y, width, height;
    uint16_t save_start;  // x / 8 + y * 80
    uint16_t row_bytes;   // (width + 7) / 8 + 1
};

// The saved rectangle: where it starts, how wide each row is, and that every
// saved byte is the plane byte at save_start + 80 i + k, in each plane.
TEST_F(SaveUnderTest, SavesRowBytesFromSaveStartInEveryPlane) {
    const Placement cases[] = {
        {"x=3", 3, 5, 100, 40, 5 * 80 + 0, 14},
        {"x=8", 8, 0, 96, 20, 1, 13},
        {"x=15, width 17", 15, 200, 17, 30, 200 * 80 + 1, 4},
        {"bottom-right corner", 640 - 100, 400 - 40, 100, 40, 360 * 80 + 67, 14},
        {"program panel size", 123, 77, 308, 84, 77 * 80 + 15, 40},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        fill_pattern();
        const std::vector<uint8_t> before = all_planes();
        make_panel(c.width, c.height);
        use_given_buffers();

        ASSERT_EQ(panel::show_panel(c.x, c.y, records.data()), 0);

        for (int p = 0; p < 4; ++p) {
            for (int i = 0; i < c.height; ++i) {
                for (int k = 0; k < c.row_bytes; ++k) {
                    const uint8_t screen = before[p * 32768 + c.save_start + 80 * i + k];
                    ASSERT_EQ(buffers[p][c.row_bytes * i + k], screen)
                        << "plane " << p << " row " << i << " byte " << k;
                }
            }
            // Nothing past the saved rows is written.
            EXPECT_EQ(buffers[p][c.row_bytes * c.height], 0xa5) << "plane " << p;
        }
        EXPECT_EQ(records[0].x, c.x);
        EXPECT_EQ(records[0].y, c.y);
        EXPECT_EQ(panel::current_panel, records.data());
        EXPECT_NE(all_planes(), before) << "the panel was not drawn";
    }
}

// Show then hide puts back every byte of the four windows, including the
// byte past 32000 that a panel in the bottom-right corner reaches.
TEST_F(SaveUnderTest, ShowThenHideLeavesThePlanesByteIdentical) {
    struct Place {
        const char* name;
        int16_t x, y, width, height;
    };
    const Place cases[] = {
        {"x=3", 3, 5, 100, 40},
        {"x=7, odd width", 7, 123, 93, 41},
        {"right edge", 640 - 100, 150, 100, 40},
        {"bottom-right corner", 640 - 100, 400 - 40, 100, 40},
        {"bottom-right, x mod 8 = 4", 640 - 92, 400 - 40, 92, 40},
    };
    for (const Place& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        fill_pattern();
        const std::vector<uint8_t> before = all_planes();
        make_panel(c.width, c.height);
        use_given_buffers();
        const int counter = cursor_counter();

        panel::show_panel(c.x, c.y, records.data());
        EXPECT_EQ(cursor_counter(), counter);
        panel::hide_panel();

        EXPECT_EQ(all_planes(), before);
        EXPECT_EQ(cursor_counter(), counter);
        EXPECT_EQ(cursor_visible_writes(), 0u);
        EXPECT_EQ(grcg_mode(), 0);
    }
}

// Mode 2 keeps its buffers: a second show saves the picture as it is then,
// and its hide restores that picture, not the first one.
TEST_F(SaveUnderTest, ModeTwoReusesTheGivenBuffersForEveryCycle) {
    make_panel(100, 40);
    use_given_buffers();
    fill_screen(3);
    panel::show_panel(16, 16, records.data());
    panel::hide_panel();
    EXPECT_EQ(pixel(16, 16), 3);

    fill_pattern();
    const std::vector<uint8_t> second = all_planes();
    panel::show_panel(16, 16, records.data());
    EXPECT_EQ(buffers[0][0], second[16 / 8 + 16 * 80]);
    EXPECT_EQ(buffers[3][14 + 5], second[3 * 32768 + 2 + 17 * 80 + 5]);
    panel::hide_panel();
    EXPECT_EQ(all_planes(), second);
}

// Mode 0 saves nothing and restores nothing: the panel stays on the screen
// after hide_panel, and the buffers are never touched.
TEST_F(SaveUnderTest, ModeZeroLeavesThePanelOnTheScreen) {
    make_panel(100, 40);
    panel::set_save_under(0, buffers[0].data(), buffers[1].data(), buffers[2].data(),
                          buffers[3].data());
    fill_screen(1);
    panel::show_panel(40, 30, records.data());
    const std::vector<uint8_t> shown = all_planes();
    EXPECT_EQ(pixel(40 + 50, 30 + 30), 7) << "the frame's face";
    EXPECT_EQ(pixel(40 + 10, 30 + 10), 12) << "the button's face";

    panel::hide_panel();

    EXPECT_EQ(all_planes(), shown);
    for (const auto& buffer : buffers)
        EXPECT_EQ(buffer[0], 0xa5);
}

// Going from mode 2 to mode 1 neither uses nor releases the caller's
// buffers: mode 1 allocates blocks of its own.
TEST_F(SaveUnderTest, ModeOneAfterModeTwoLeavesTheGivenBuffersAlone) {
    make_panel(100, 40);
    use_given_buffers();
    fill_screen(5);
    panel::show_panel(0, 0, records.data());
    panel::hide_panel();
    const auto saved = buffers;

    panel::set_save_under(1, nullptr, nullptr, nullptr, nullptr);
    fill_pattern();
    const std::vector<uint8_t> before = all_planes();
    ASSERT_EQ(panel::show_panel(0, 0, records.data()), 0);
    panel::hide_panel();

    EXPECT_EQ(all_planes(), before);
    EXPECT_EQ(buffers, saved);
}

// Mode 1 (the default) allocates four blocks per show and releases them at
// hide: with room for one set only, show after show works as long as each
// is hidden in between.
TEST_F(SaveUnderTest, ModeOneReleasesItsBlocksAtHide) {
    machine::Config config = default_config();
    // Four blocks of 14 * 40 = 560 bytes, with room to spare but not for eight.
    config.free_memory_bytes = 3000;
    reboot(config);
    reset_panel_modules();
    make_panel(100, 40);
    fill_pattern();
    const std::vector<uint8_t> before = all_planes();

    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_EQ(panel::show_panel(3, 5, records.data()), 0);
        panel::hide_panel();
        EXPECT_EQ(all_planes(), before);
    }
}

// When one of the four blocks cannot be had, show_panel gives back what it got,
// draws nothing, leaves the cursor as it was and answers 1; the frame position
// and current_panel are already set. A smaller panel then fits in the memory
// the failed show gave back.
TEST_F(SaveUnderTest, ModeOneFailureDrawsNothingAndGivesTheBlocksBack) {
    machine::Config config = default_config();
    // A 160x100 panel needs four blocks of 21 * 100 = 2100 bytes; three fit.
    config.free_memory_bytes = 7400;
    reboot(config);
    reset_panel_modules();
    fill_pattern();
    const std::vector<uint8_t> before = all_planes();
    const int counter = cursor_counter();
    make_panel(160, 100);

    EXPECT_EQ(panel::show_panel(24, 32, records.data()), 1);

    EXPECT_EQ(all_planes(), before);
    EXPECT_EQ(cursor_counter(), counter);
    EXPECT_EQ(records[0].x, 24);
    EXPECT_EQ(records[0].y, 32);
    EXPECT_EQ(panel::current_panel, records.data());
    // hide_panel after the failed show has nothing to restore from.
    panel::hide_panel();
    EXPECT_EQ(all_planes(), before);

    // 80x50: four blocks of 11 * 50 = 550 bytes, which fit only if the three
    // blocks of the failed show were released.
    std::vector<Button> small = {record(0, 0, 80, 50), end_of_panel()};
    EXPECT_EQ(panel::show_panel(8, 8, small.data()), 0);
    panel::hide_panel();
    EXPECT_EQ(all_planes(), before);
}

TEST_F(SaveUnderTest, CanvasHandlerIsStoredAndStartsEmpty) {
    EXPECT_EQ(panel::canvas_handler(), nullptr);
    panel::set_canvas_handler(paneltest::record_canvas);
    EXPECT_EQ(panel::canvas_handler(), &paneltest::record_canvas);
    panel::reset_display();
    EXPECT_EQ(panel::canvas_handler(), nullptr);
}

}  // namespace
