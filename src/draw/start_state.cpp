/*
 * Resets the platform layer first, then the bevel settings.
 */
#include "draw/start_state.h"

#include "draw/bevel.h"
#include "platform/start_state.h"

namespace draw {

void reset_draw_state() {
    platform::reset_platform_state();
    reset_bevel_settings();
}

}  // namespace draw
