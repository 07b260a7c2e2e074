#include "selection/canvas.h"

namespace workspace {

// Area selection is not built yet: these commands do nothing.
void on_canvas_click(int16_t, int16_t) {}
void rerun_command(int16_t, int16_t) {}
void whole_screen_command(int16_t, int16_t) {}

}  // namespace workspace
