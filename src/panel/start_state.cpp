#include "panel/start_state.h"

#include "draw/start_state.h"
#include "model/settings.h"
#include "panel/display.h"
#include "panel/event_loop.h"
#include "panel/program_panel.h"

namespace panel {

void reset_panel_state() {
    draw::reset_draw_state();
    model::reset_program_settings();
    reset_program_panel();
    reset_display();
    reset_event_loop();
}

}  // namespace panel
