// Small hand-made panels for the display and event-loop tests, and handlers
// that write down every call they get.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/settings.h"
#include "panel/button.h"
#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/event_loop.h"
#include "panel/start_state.h"
#include "platform/mouse.h"
#include "support/machine_fixture.h"

namespace paneltest {

// One handler call: who ("kind", "action", "canvas"), record index, button bits.
struct Call {
    std::string who;
    int16_t index = 0;
    int16_t bits = 0;
    bool operator==(const Call&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Call& call) {
    return out << call.who << "(" << call.index << ", " << call.bits << ")";
}

inline std::vector<Call>& calls() {
    static std::vector<Call> log;
    return log;
}

inline void record_kind(int16_t index, int16_t bits) {
    calls().push_back({"kind", index, bits});
}
inline void record_action(int16_t index, int16_t bits) {
    calls().push_back({"action", index, bits});
}
inline void record_canvas(int16_t index, int16_t bits) {
    calls().push_back({"canvas", index, bits});
}

inline panel::Button record(int16_t x, int16_t y, int16_t width, int16_t height,
                            uint16_t kind = panel::kind_plain,
                            panel::ButtonHandler action = nullptr, uint16_t style = 0,
                            uint8_t state = 0, int8_t group = 0) {
    panel::Button b;
    b.x = x;
    b.y = y;
    b.width = width;
    b.height = height;
    b.inkColour = 0;
    b.faceColour = 7;
    b.kind = kind;
    b.action = action;
    b.style = style;
    b.state = state;
    b.group = group;
    return b;
}

inline panel::Button end_of_panel() {
    return panel::Button{};
}

class PanelTest : public test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        reset_panel_modules();
    }

    void use_script(const std::string& text) {
        MachineTest::use_script(text);
        reset_panel_modules();
    }

    // The layer's start state, with no panel shown yet.
    void reset_panel_modules() {
        panel::reset_panel_state();
        panel::current_panel = nullptr;
        calls().clear();
    }

    // Every byte of the four 32 KiB plane windows.
    std::vector<uint8_t> all_planes() {
        std::vector<uint8_t> bytes;
        for (int p = 0; p < 4; ++p)
            bytes.insert(bytes.end(), plane(p), plane(p) + 32768);
        return bytes;
    }

    // A picture with no two neighbouring bytes alike, the bytes past the
    // visible 32000 of each window included.
    void fill_pattern() {
        for (int p = 0; p < 4; ++p) {
            for (int i = 0; i < 32768; ++i) {
                plane(p)[i] = static_cast<uint8_t>((i * 37 + p * 101 + (i >> 8) * 13) & 0xff);
            }
        }
    }
};

}  // namespace paneltest
