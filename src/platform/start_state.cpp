/*
 * Forgets the last file error and the last polled mouse state.
 */
#include "platform/start_state.h"

#include "platform/dos.h"
#include "platform/mouse.h"

namespace platform {

void reset_platform_state() {
    reset_file_error();
    reset_mouse_state();
}

}  // namespace platform
