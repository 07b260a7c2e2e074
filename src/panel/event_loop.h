// The panel's event loop and the handlers of the button kinds.
#pragma once

#include <cstdint>

#include "panel/button.h"

namespace panel {

extern int16_t current_button;
extern uint8_t panel_running;
extern uint8_t panel_handled;
extern ButtonHandler kind_handlers[kind_count];

// Shows `panel` at (x, y) and dispatches presses until Esc or a quit.
void run_panel(int16_t x, int16_t y, Panel panel);
// 27 for Esc, 0 for a new mouse press. While it waits, a host request
// (platform/host_requests.h) is handed to the host request handler, and the
// wait goes on.
int16_t wait_event();
// Serves the pending host request; none installed: requests stay pending.
using HostRequestHandler = void (*)();
void set_host_request_handler(HostRequestHandler handler);
int16_t hit_test();
int16_t open_panel(Panel panel);
void stop_panel();

void reset_event_loop();

}  // namespace panel
