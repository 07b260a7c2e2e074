#include "colours/derive_shades.h"

#include "model/settings.h"
#include "panel/program_panel.h"
#include "panel/render.h"
#include "panel/sync_buttons.h"
#include "settings/palette.h"

namespace colours {

void derive_shades(uint8_t a) {
    const shades::ShadeRows rows = shades::derive_shade_rows(a, settings::active_palette);
    const bool draw_row_1 = model::program_settings.options[model::opt_skip_shade_1] == 0;
    const bool draw_row_2 = model::program_settings.options[model::opt_skip_shade_2] == 0;
    for (int16_t i = 0; i < 16; ++i) {
        if (draw_row_1)
            panel::paint_cell(static_cast<int16_t>(panel::shade_row_1 + i), rows.row_1[i]);
        if (draw_row_2)
            panel::paint_cell(static_cast<int16_t>(panel::shade_row_2 + i), rows.row_2[i]);
    }
    for (int16_t i = 0; i < 16; ++i) {
        if (draw_row_1) panel::draw_button(static_cast<int16_t>(panel::shade_row_1 + i));
        if (draw_row_2) panel::draw_button(static_cast<int16_t>(panel::shade_row_2 + i));
    }
}

}  // namespace colours
