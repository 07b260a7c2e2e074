// A host feature of the monitor, not of the hardware: where the program's
// panel and its colour cells lie on the screen. The program tells it each
// time the panel is shown, moved or hidden; the machine keeps it beside the
// devices, never in the planes, and a monitor may draw the panel's chrome
// in the built-in colours while the colour cells keep the picture's own.
#pragma once

#include <vector>

namespace machine {

// Screen columns x .. x + width - 1, rows y .. y + height - 1.
struct HintBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const HintBox&) const = default;
};

struct DisplayHint {
    bool panel_shown = false;  // false: no panel on the screen, the rest unused
    HintBox panel;
    // Inside the panel: the parts that show colours of the picture's palette.
    std::vector<HintBox> colour_cells;
    bool operator==(const DisplayHint&) const = default;
};

}  // namespace machine
