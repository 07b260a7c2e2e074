// The program's Panel shown on a fresh machine with the colour and number
// actions bound to their records, the cursor shown as in the event loop, and
// presses handled as the loop dispatches them. Every press is checked to keep
// the cursor hidden around its drawing and its hide and show calls balanced.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "support/machine_fixture.h"

namespace colourstest {

using Row = std::array<int, 16>;

// Each cell holding its own colour, as both shade rows start.
constexpr Row identity = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// A number button's right cell: where a press steps its ones digit.
constexpr int16_t ones_digit = 12;

// Greys 0, 2, 4, 6, 8, 10, 12, 15 in entries 0..7; entries 8..15 colours
// that come within 3 units of no grey in all three components at once.
std::vector<uint8_t> grey_palette();

// The frame's top-left corner on the screen.
constexpr int16_t frame_x = 40;
constexpr int16_t frame_y = 100;

class ColoursTest : public test::MachineTest {
  protected:
    void SetUp() override;

    // Shows the panel with the toggles and radio members set from OptionBytes,
    // as the program first shows it, and leaves the cursor shown (once).
    void show();
    // A press as the loop dispatches it (dx, dy: where in the record).
    void press(int16_t index, int16_t buttons, int16_t dx = 8, int16_t dy = 8);

    // The records' faceColour, and the colours the screen shows at their centres.
    static Row row_colours(int16_t first);
    Row row_shown(int16_t first);
    // The ColourIndex values whose target flag is set, and the palette cells on.
    static std::vector<int> targets();
    static std::vector<int> palette_cells_on();
    // Selected members of the colour radio row (by colour).
    static std::vector<int> radio_on();

    // Paints a pattern no drawing makes over a record, so that whether a
    // press draws it shows: untouched() while the pattern is whole,
    // shows_state() when the screen holds what drawing the record gives now.
    void scribble(int16_t index);
    void scribble_row(int16_t first);
    bool untouched(int16_t index);
    bool row_untouched(int16_t first);
    bool shows_state(int16_t index);

    // A resident palette block in DOS memory holding `table` (16 x G, R, B),
    // found as the program finds it; returns the table's bytes in place.
    uint8_t* install_resident_palette(const uint8_t* table);
};

}  // namespace colourstest
