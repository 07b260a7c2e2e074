// A fresh machine with the drawing settings at their start values, and a way
// to run each drawing operation and check that it left the charger off.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/bevel.h"
#include "draw/start_state.h"
#include "support/machine_fixture.h"

namespace test {

class DrawTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        draw::reset_draw_state();
    }
    void TearDown() override {
        draw::reset_draw_state();
        MachineTest::TearDown();
    }

    // Runs one drawing operation; the charger must be off afterwards.
    template <class Operation>
    void drawing(Operation operation) {
        operation();
        EXPECT_EQ(grcg_mode(), 0) << "the charger was left on";
    }

    // The byte at `offset` of the planes B, R, G, I.
    std::array<uint8_t, 4> bytes_at(int offset) {
        return {plane(0)[offset], plane(1)[offset], plane(2)[offset], plane(3)[offset]};
    }

    // Rows of `width` pixels in which pixel x has colour (x + row) mod 16: every
    // colour on every row, so an inversion or a lost pixel shows anywhere.
    std::vector<std::string> rainbow(int width, int height) {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x)
                row += ".123456789abcdef"[(x + y) % 16];
            rows.push_back(row);
        }
        return rows;
    }
};

}  // namespace test
