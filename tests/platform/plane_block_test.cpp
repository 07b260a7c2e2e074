// The block forms of plane access give exactly what the same accesses one byte
// at a time give, in every charger mode, and count the same writes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/mouse.h"
#include "platform/video.h"
#include "support/machine_fixture.h"

namespace {

using platform::Plane;

struct ChargerSetting {
    const char* name;
    uint8_t mode;  // written to port 7Ch, then the four tiles
    uint8_t tiles[4];
};

const ChargerSetting settings[] = {
    {"off", 0x00, {0, 0, 0, 0}},
    {"compare-read", 0x80, {0xff, 0x00, 0xff, 0x00}},
    {"compare-read without plane R", 0x82, {0x00, 0xff, 0xff, 0xff}},
    {"read-modify-write", 0xc0, {0xff, 0x0f, 0x00, 0xf0}},
    {"read-modify-write without planes G, I", 0xcc, {0x00, 0xff, 0xff, 0xff}},
};

class PlaneBlockTest : public test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The fixed seed gives the same planes and data on every run, so a failure can be
        // repeated.
        std::mt19937 random(99);
        for (int p = 0; p < 4; ++p) {
            for (int k = 0; k < 32768; ++k)
                plane(p)[k] = static_cast<uint8_t>(random());
        }
        for (auto& byte : data_)
            byte = static_cast<uint8_t>(random());
    }
    // The mode goes first because writing it restarts the tile sequence at plane B; the four tiles
    // then land in the order B, R, G, I.
    void set_charger(const ChargerSetting& s) {
        platform::out_port(platform::port_grcg_mode, s.mode);
        for (uint8_t tile : s.tiles)
            platform::out_port(platform::port_grcg_tile, tile);
    }
    std::vector<uint8_t> planes() {
        std::vector<uint8_t> bytes;
        for (int p = 0; p < 4; ++p)
            bytes.insert(bytes.end(), plane(p), plane(p) + 32768);
        return bytes;
    }
    // Copies through plain pointers into plane memory, so it works even while the charger is on,
    // as it is when the block write is prepared.
    void restore(const std::vector<uint8_t>& bytes) {
        for (int p = 0; p < 4; ++p)
            std::memcpy(plane(p), bytes.data() + p * 32768, 32768);
    }

    uint8_t data_[700];
};

// For each setting and plane, both forms start from the same bytes. The comparison after writing
// covers all four planes, since a write through the charger can change planes other than the one
// addressed.
TEST_F(PlaneBlockTest, BlockAccessesEqualByteAccesses) {
    const std::vector<uint8_t> start = planes();
    for (const ChargerSetting& s : settings) {
        for (int p = 0; p < 4; ++p) {
            const Plane plane_p = platform::plane_at(p);
            // Gives each plane a different start; the largest, 31051, plus 700 bytes still ends
            // inside the 32768 bytes of a plane.
            const uint16_t offset = static_cast<uint16_t>(31000 + p * 17);
            restore(start);
            set_charger(s);
            uint8_t one_by_one[700];
            for (int i = 0; i < 700; ++i) {
                one_by_one[i] = platform::read_plane(plane_p, static_cast<uint16_t>(offset + i));
            }
            uint8_t block[700];
            platform::read_plane_block(plane_p, offset, block, 700);
            EXPECT_EQ(std::memcmp(block, one_by_one, 700), 0) << s.name << ", plane " << p;

            for (int i = 0; i < 700; ++i) {
                platform::write_plane(plane_p, static_cast<uint16_t>(offset + i), data_[i]);
            }
            const std::vector<uint8_t> written_one_by_one = planes();
            restore(start);
            platform::write_plane_block(plane_p, offset, data_, 700);
            EXPECT_EQ(planes(), written_one_by_one) << s.name << ", plane " << p;
            platform::grcg_off();
        }
    }
}

// A block counts once per byte, not once per call: 700 + 1 = 701. The same block written after the
// hide adds nothing.
TEST_F(PlaneBlockTest, BlockWritesCountAsManyCursorVisibleWrites) {
    platform::mouse_present();
    platform::mouse_cursor(1);
    platform::write_plane_block(Plane::r, 100, data_, 700);
    platform::write_plane(Plane::r, 0, 1);
    EXPECT_EQ(cursor_visible_writes(), 701u);
    platform::mouse_cursor(0);
    platform::write_plane_block(Plane::r, 100, data_, 700);
    EXPECT_EQ(cursor_visible_writes(), 701u);
}

}  // namespace
