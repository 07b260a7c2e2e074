#include "colours/derive_shades.h"

#include "panel/current_panel.h"
#include "panel/options.h"
#include "panel/program_panel.h"
#include "panel/render.h"
#include "settings/palette.h"

namespace colours {

void store_shade_rows(const shades::ShadeRows& rows, panel::Panel target_panel) {
    const bool keep_row_1 = panel::OptionBytes[panel::opt_skip_shade_1] != 0;
    const bool keep_row_2 = panel::OptionBytes[panel::opt_skip_shade_2] != 0;
    for (int i = 0; i < 16; ++i) {
        if (!keep_row_1) target_panel[panel::shade_row_1 + i].faceColour = rows.row_1[i];
        if (!keep_row_2) target_panel[panel::shade_row_2 + i].faceColour = rows.row_2[i];
    }
}

void derive_shades(uint8_t a) {
    store_shade_rows(shades::derive_shade_rows(a, settings::active_palette), panel::current_panel);
    const bool draw_row_1 = panel::OptionBytes[panel::opt_skip_shade_1] == 0;
    const bool draw_row_2 = panel::OptionBytes[panel::opt_skip_shade_2] == 0;
    for (int16_t i = 0; i < 16; ++i) {
        if (draw_row_1) panel::draw_button(static_cast<int16_t>(panel::shade_row_1 + i));
        if (draw_row_2) panel::draw_button(static_cast<int16_t>(panel::shade_row_2 + i));
    }
}

}  // namespace colours
