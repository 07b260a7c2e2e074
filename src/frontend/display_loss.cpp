#include "frontend/display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace frontend {

namespace {

bool lost = false;

// Xlib's own handler prints a line and its exit handler ends the process;
// these note the loss and return, and every later call on the dead
// connection returns at once.
int note_io_error(Display*) {
    lost = true;
    return 0;
}

void keep_running(Display*, void*) {
    lost = true;
}

}  // namespace

void watch_display_loss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(note_io_error);
    XSetIOErrorExitHandler(info.info.x11.display, keep_running, nullptr);
}

bool display_lost() {
    return lost;
}

}  // namespace frontend
