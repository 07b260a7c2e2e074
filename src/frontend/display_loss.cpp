#include "frontend/display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace frontend {

namespace {

bool connection_lost = false;
bool window_destroyed = false;
Window watched_window = 0;
XErrorHandler earlier_error_handler = nullptr;

// Xlib's own handler prints a line and its exit handler ends the process;
// these note the loss and return, and every later call on the dead
// connection returns at once.
int note_io_error(Display*) {
    connection_lost = true;
    return 0;
}

void keep_running(Display*, void*) {
    connection_lost = true;
}

// A request on our window after another client destroyed it fails with an
// error naming the window; Xlib's default handler would end the process.
// Errors about anything else go where they went before.
int note_error(Display* display, XErrorEvent* error) {
    if (watched_window != 0 && error->resourceid == watched_window) {
        window_destroyed = true;
        return 0;
    }
    return earlier_error_handler != nullptr ? earlier_error_handler(display, error) : 0;
}

}  // namespace

void watch_display_loss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(note_io_error);
    XSetIOErrorExitHandler(info.info.x11.display, keep_running, nullptr);
    watched_window = info.info.x11.window;
    window_destroyed = false;
    const XErrorHandler before = XSetErrorHandler(note_error);
    if (before != note_error) earlier_error_handler = before;
}

bool display_lost() {
    return connection_lost || window_destroyed;
}

std::string display_loss_reason() {
    if (connection_lost) return "the connection to its display closed";
    if (window_destroyed) return "another program destroyed it";
    return "";
}

}  // namespace frontend
