/*
 * Sets up bytes or pixels directly in the simulated planes, makes the platform's video calls, and
 * then looks at the planes, the status clock or the monitor callbacks. While the charger is on, a
 * single access reaches all four planes: writes paint a colour and reads report which pixels match
 * one. That state lasts until grcg_off, so the tests switch it off before they rely on plain
 * access. Time in the retrace tests moves with status reads, which makes the tick counts exact.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/mouse.h"
#include "platform/video.h"
#include "support/machine_fixture.h"

namespace {

using platform::Plane;

class VideoTest : public test::MachineTest {
  protected:
    // One byte on every plane at `offset`, B R G I.
    void put_bytes(uint16_t offset, std::array<uint8_t, 4> bytes) {
        // Plane p holds bit p of a pixel's colour, so colour 5 is B and G.
        for (int p = 0; p < 4; ++p)
            plane(p)[offset] = bytes[p];
    }
    std::array<uint8_t, 4> bytes_at(uint16_t offset) {
        return {plane(0)[offset], plane(1)[offset], plane(2)[offset], plane(3)[offset]};
    }
    uint64_t clock_ticks() { return pc98().gdc().clock().ticks(); }
};

TEST_F(VideoTest, ReadModifyWritePaintsTheBitsOfTheDataByteInTheColour) {
    struct Case {
        uint8_t colour, data;
        std::array<uint8_t, 4> before, after;
    };
    const Case cases[] = {
        {0x5, 0x0f, {0x00, 0x00, 0x00, 0x00}, {0x0f, 0x00, 0x0f, 0x00}},
        {0x5, 0x0f, {0xff, 0xff, 0xff, 0xff}, {0xff, 0xf0, 0xff, 0xf0}},
        {0xa, 0x81, {0x3c, 0xc3, 0x55, 0xaa}, {0x3c, 0xc3, 0x54, 0xab}},
        {0xf, 0x00, {0x12, 0x34, 0x56, 0x78}, {0x12, 0x34, 0x56, 0x78}},
        {0x0, 0xff, {0x12, 0x34, 0x56, 0x78}, {0x00, 0x00, 0x00, 0x00}},
        {0x13, 0xf0, {0x00, 0x00, 0x00, 0x00}, {0xf0, 0xf0, 0x00, 0x00}},  // low four bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << int(c.colour) << " data " << int(c.data));
        put_bytes(1234, c.before);
        platform::grcg_set(c.colour);
        // Addressed to plane B only, yet all four planes are expected to change.
        platform::write_plane(Plane::b, 1234, c.data);
        platform::grcg_off();
        EXPECT_EQ(bytes_at(1234), c.after);
    }
}

TEST_F(VideoTest, CompareReadMarksThePixelsOfTheColour) {
    // Row 0 holds each colour once, so colour 5 matches pixel 5 alone, which is bit 0x04 of the
    // first byte. Row 1 starts at offset 80, as a row is 640 pixels of one bit each.
    put_picture(0, 0, {"0123456789abcdef", "ff....ff5555aaaa"});
    const struct {
        uint8_t colour;
        uint8_t row0[2];
        uint8_t row1[2];
    } cases[] = {
        {0x0, {0x80, 0x00}, {0x3c, 0x00}},
        {0x5, {0x04, 0x00}, {0x00, 0xf0}},
        {0xf, {0x00, 0x01}, {0xc3, 0x00}},
        {0xa, {0x00, 0x20}, {0x00, 0x0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << int(c.colour));
        platform::grcg_compare(c.colour);
        EXPECT_EQ(platform::read_plane(Plane::b, 0), c.row0[0]);
        EXPECT_EQ(platform::read_plane(Plane::b, 1), c.row0[1]);
        EXPECT_EQ(platform::read_plane(Plane::b, 80), c.row1[0]);
        EXPECT_EQ(platform::read_plane(Plane::b, 81), c.row1[1]);
        platform::grcg_off();
    }
    // Plane B holds bit 0 of colours 0 to 7, which alternates 0 and 1: 01010101.
    EXPECT_EQ(platform::read_plane(Plane::b, 0), 0x55);  // plain again
}

TEST_F(VideoTest, CompareReadOfABlockReadsEveryByteThroughTheCharger) {
    fill_screen(7);
    // Colours 3 and 7 differ only in plane G. A plain read of plane B would give 0xff for all
    // three bytes; only a comparison over the planes clears the top bit of the second one.
    set_pixel(8, 0, 3);
    uint8_t bytes[3] = {};
    platform::grcg_compare(7);
    platform::read_plane_block(Plane::b, 0, bytes, 3);
    platform::grcg_off();
    EXPECT_EQ(bytes[0], 0xff);
    EXPECT_EQ(bytes[1], 0x7f);
    EXPECT_EQ(bytes[2], 0xff);
}

TEST_F(VideoTest, BlockWritesThroughTheChargerActOnEveryByte) {
    put_bytes(100, {0xff, 0x00, 0xff, 0x00});
    put_bytes(101, {0x00, 0xff, 0x00, 0xff});
    const uint8_t data[] = {0x0f, 0xf0};
    platform::grcg_set(0x5);
    platform::write_plane_block(Plane::b, 100, data, 2);
    platform::grcg_off();
    // This byte already has colour 5 in all its pixels, so painting its low half changes nothing.
    // The next one had colour 10, and its high half turns to colour 5.
    EXPECT_EQ(bytes_at(100), (std::array<uint8_t, 4>{0xff, 0x00, 0xff, 0x00}));
    EXPECT_EQ(bytes_at(101), (std::array<uint8_t, 4>{0xf0, 0x0f, 0xf0, 0x0f}));
    // With the charger off again, the block goes to plane R alone and counts one visible write per
    // byte.
    platform::mouse_present();
    platform::mouse_cursor(1);
    platform::write_plane_block(Plane::r, 0, data, 2);
    platform::mouse_cursor(0);
    EXPECT_EQ(cursor_visible_writes(), 2u);
    EXPECT_EQ(plane(1)[1], 0xf0);
}

TEST_F(VideoTest, AModeWriteRestartsTheTileSequenceAtPlaneB) {
    platform::out_port(platform::port_grcg_mode, platform::grcg_mode_rmw);
    platform::out_port(platform::port_grcg_tile, 0x00);
    platform::out_port(platform::port_grcg_tile, 0x00);  // half a sequence, then a new mode
    platform::grcg_set(0x9);                             // B and I
    platform::write_plane(Plane::b, 10, 0xff);
    platform::grcg_off();
    EXPECT_EQ(bytes_at(10), (std::array<uint8_t, 4>{0xff, 0x00, 0x00, 0xff}));

    // Arbitrary tile patterns apply per bit; a fifth tile write wraps to B.
    platform::out_port(platform::port_grcg_mode, platform::grcg_mode_rmw);
    for (uint8_t tile :
         {uint8_t{0xaa}, uint8_t{0x55}, uint8_t{0xf0}, uint8_t{0x0f}, uint8_t{0x33}}) {
        platform::out_port(platform::port_grcg_tile, tile);
    }
    platform::write_plane(Plane::b, 11, 0xff);
    platform::grcg_off();
    EXPECT_EQ(bytes_at(11), (std::array<uint8_t, 4>{0x33, 0x55, 0xf0, 0x0f}));
}

TEST_F(VideoTest, WithTheChargerOnEveryPlaneSegmentAddressesAllPlanes) {
    platform::grcg_set(0x6);
    // The write names plane I, which colour 6 leaves at 0, and the paint still appears in R and G.
    // The compare read through G then finds the same pixels, since the rest of the byte is colour
    // 0.
    platform::write_plane(Plane::i, 20, 0x3c);
    platform::grcg_off();
    EXPECT_EQ(bytes_at(20), (std::array<uint8_t, 4>{0x00, 0x3c, 0x3c, 0x00}));
    platform::grcg_compare(0x6);
    EXPECT_EQ(platform::read_plane(Plane::g, 20), 0x3c);
    platform::grcg_off();
}

TEST_F(VideoTest, PlainAccessReadsAndWritesEachPlane) {
    const uint8_t bytes[] = {1, 2, 3};
    // The last three bytes of a plane, so the block ends exactly at offset 32767.
    platform::write_plane_block(Plane::g, 32765, bytes, 3);
    EXPECT_EQ(plane(2)[32765], 1);
    EXPECT_EQ(plane(2)[32767], 3);
    platform::write_plane(Plane::r, 0, 0x81);
    EXPECT_EQ(platform::read_plane(Plane::r, 0), 0x81);
    EXPECT_EQ(plane(0)[0], 0);
}

TEST_F(VideoTest, WaitVsyncEndsAtTheStartOfARetrace) {
    // Frame of 64 status reads, the last 8 retrace: a wait from tick 0 reads
    // ticks 0..56 and returns on the first retrace read.
    platform::wait_vsync(1);
    EXPECT_EQ(clock_ticks(), 57u);
    platform::wait_vsync(2);
    // The wait starts at tick 57, inside the retrace it has just met. It must see that one end,
    // then counts the retraces starting at ticks 120 and 184, and the read of 184 leaves the clock
    // at 185.
    EXPECT_EQ(clock_ticks(), 57u + 128u);
    // Entered inside a retrace: that retrace does not count.
    while (clock_ticks() % 64 != 60)
        platform::in_vertical_retrace();
    platform::wait_vsync(1);
    EXPECT_EQ(clock_ticks() % 64, 57u);
    // The clock stood at 188, so the retrace running to 191 is skipped and the next one is met at
    // tick 248.
    EXPECT_EQ(clock_ticks(), 3u * 64 + 57u);
}

TEST_F(VideoTest, WaitVsyncOfNoneOrLessReturnsAtOnce) {
    // Includes the lowest 16-bit value; no status read at all may happen, so the clock stays at 0.
    for (int16_t n : {int16_t{0}, int16_t{-1}, int16_t{-32768}}) {
        platform::wait_vsync(n);
        EXPECT_EQ(clock_ticks(), 0u);
    }
}

TEST_F(VideoTest, StatusBitFollowsTheVirtualFrame) {
    std::string seen;
    // One whole frame of 64 reads and two more, to show that the bit drops again when the next
    // frame begins.
    for (int i = 0; i < 66; ++i)
        seen += platform::in_vertical_retrace() ? '1' : '0';
    EXPECT_EQ(seen, std::string(56, '0') + std::string(8, '1') + "00");
}

// Counts the callbacks the machine makes to its monitor.
struct DisplaySpy : machine::Monitor {
    int display_on_calls = 0;
    int refreshes = 0;
    void display_on() override { ++display_on_calls; }
    void refresh() override { ++refreshes; }
};

TEST_F(VideoTest, InitGraphicsSwitchesTheDisplayOnInSixteenColours) {
    DisplaySpy spy;
    pc98().attach_monitor(&spy);
    EXPECT_FALSE(pc98().gdc().display_on());
    platform::init_graphics();
    const machine::Gdc& gdc = pc98().gdc();
    EXPECT_TRUE(gdc.crt_bios_called());
    EXPECT_EQ(gdc.display_area(), 0xc0);
    EXPECT_TRUE(gdc.sixteen_colours());
    EXPECT_TRUE(gdc.display_on());
    EXPECT_EQ(gdc.last_command(), 0x0d);
    EXPECT_EQ(spy.display_on_calls, 1);
    platform::init_graphics();
    // The display is already on, so a second call must not report it again.
    EXPECT_EQ(spy.display_on_calls, 1);
    // The spy is local to the test body, while the fixture is torn down later; detaching it keeps
    // the machine from holding a pointer to a dead object.
    pc98().attach_monitor(nullptr);
}

TEST_F(VideoTest, TheMonitorRefreshesAtRetraceEdges) {
    DisplaySpy spy;
    pc98().attach_monitor(&spy);
    platform::wait_vsync(3);
    // One refresh for each retrace start that the wait passes, not one for each status read.
    EXPECT_EQ(spy.refreshes, 3);
    pc98().attach_monitor(nullptr);
}

}  // namespace
