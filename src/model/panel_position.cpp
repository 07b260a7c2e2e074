#include "model/panel_position.h"

#include "picture/screen_geometry.h"

namespace model {

void keep_panel_on_screen(Settings& settings) {
    const bool inside = settings.panel_x >= 0 && settings.panel_x <= picture::width - panel_width &&
                        settings.panel_y >= 0 && settings.panel_y <= picture::height - panel_height;
    if (!inside) {
        settings.panel_x = 0;
        settings.panel_y = 0;
    }
}

}  // namespace model
