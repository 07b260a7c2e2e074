#include "panel/display_hint.h"

#include "draw/bevel.h"
#include "panel/program_panel.h"
#include "platform/video.h"

namespace panel {

namespace {

constexpr int16_t colour_rows[] = {palette_row, shade_row_1, shade_row_2, colour_radio_row};
constexpr int most_cells = 4 * colour_row_length;

bool is_colour_cell(Panel panel, int16_t index) {
    if (panel != program_panel) return false;
    for (const int16_t first : colour_rows) {
        if (index >= first && index < first + colour_row_length) return true;
    }
    return false;
}

// The cell's face inside its bevel: the ring is the panel's own, as every
// other bevel.
platform::ScreenBox cell_face(const Button& frame, const Button& cell) {
    const int16_t inset = draw::bevel_depth;
    return {static_cast<int16_t>(frame.x + cell.x + inset),
            static_cast<int16_t>(frame.y + cell.y + inset),
            static_cast<int16_t>(cell.width - 2 * inset),
            static_cast<int16_t>(cell.height - 2 * inset)};
}

}  // namespace

void tell_panel_shown(Panel panel) {
    const Button& frame = panel[0];
    platform::ScreenBox cells[most_cells];
    int16_t count = 0;
    for (int16_t i = 1; panel[i].width != 0 && count < most_cells; ++i) {
        if (!is_colour_cell(panel, i) || (panel[i].state & state_hidden) != 0) continue;
        cells[count++] = cell_face(frame, panel[i]);
    }
    platform::set_display_hint({frame.x, frame.y, frame.width, frame.height}, cells, count);
}

void tell_panel_hidden() {
    platform::clear_display_hint();
}

}  // namespace panel
