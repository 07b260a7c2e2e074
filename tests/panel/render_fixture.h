// Button rendering on small hand-made panels: a fixture that resets the
// options and the drawing settings, builds records, and checks that every
// drawing call leaves the charger off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/bevel.h"
#include "model/settings.h"
#include "panel/button.h"
#include "panel/current_panel.h"
#include "panel/program_panel.h"
#include "panel/start_state.h"
#include "support/machine_fixture.h"

namespace rendertest {

using Picture = std::vector<std::string>;

// A record with a grey face and nothing else.
inline panel::Button button(int16_t x, int16_t y, int16_t width, int16_t height,
                            uint16_t kind = panel::kind_plain, uint8_t state = 0,
                            int8_t group = 0) {
    panel::Button b;
    b.x = x;
    b.y = y;
    b.width = width;
    b.height = height;
    b.faceColour = 7;
    b.kind = kind;
    b.state = state;
    b.group = group;
    return b;
}

class RenderTest : public test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        panel::reset_panel_state();
    }
    void TearDown() override {
        panel::reset_panel_state();
        MachineTest::TearDown();
    }

    // Makes `records` (frame first, terminator added) the current panel.
    void use_panel(std::vector<panel::Button> records) {
        records.push_back(panel::Button{});
        panel_ = std::move(records);
        panel::current_panel = panel_.data();
    }
    panel::Button& record(int index) { return panel_[index]; }

    // Runs one drawing call; the charger must be off afterwards.
    template <class Operation>
    void drawing(Operation operation) {
        operation();
        EXPECT_EQ(grcg_mode(), 0) << "the charger was left on";
    }

  private:
    std::vector<panel::Button> panel_;
};

}  // namespace rendertest
