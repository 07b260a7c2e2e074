#include "panel/event_loop.h"

namespace panel {

// Placeholder until the event loop lands: run_panel returns at once.
int16_t current_button = -1;
uint8_t panel_running = 0;
uint8_t panel_handled = 0;
ButtonHandler kind_handlers[kind_count] = {};

void run_panel(int16_t, int16_t, Panel) {}
int16_t wait_event() { return 27; }
int16_t hit_test() { return -1; }
int16_t open_panel(Panel) { return 0; }
void stop_panel() {}
void kind_none(int16_t, int16_t) {}
void kind_quit(int16_t, int16_t) {}
void kind_subpanel(int16_t, int16_t) {}
void kind_command(int16_t, int16_t) {}
void kind_toggle(int16_t, int16_t) {}
void kind_radio(int16_t, int16_t) {}
void kind_number(int16_t, int16_t) {}
void reset_event_loop() {}

}  // namespace panel
