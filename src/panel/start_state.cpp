/*
 * Resets the drawing state first, then the options, the program panel, the display and the event
 * loop, through each module's own function.
 */
#include "panel/start_state.h"

#include "draw/start_state.h"
#include "panel/display.h"
#include "panel/event_loop.h"
#include "panel/options.h"
#include "panel/program_panel.h"

namespace panel {

void reset_panel_state() {
    draw::reset_draw_state();
    reset_options();
    reset_program_panel();
    reset_display();
    reset_event_loop();
}

}  // namespace panel
