#include "frontend/monitor.h"

#include <SDL.h>

#include <cstring>

#include "frontend/window_monitor.h"
#include "machine/pc98.h"

namespace frontend {

namespace {

// SDL's video, started once; the process ends with it still running, which
// SDL_Quit at exit would only tear down again.
bool start_video() {
    static const bool started = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        // On X11 the window's pixels go to the server as they are (shared
        // memory where it can), and only the parts that changed; SDL would
        // otherwise draw them through a renderer, which presents the whole
        // window every time. Elsewhere (Wayland) that renderer is the only way.
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        return true;
    }();
    return started;
}

}  // namespace

bool display_available() {
    return start_video();
}

std::unique_ptr<machine::Monitor> make_monitor(machine::Machine& machine) {
    const machine::Config& config = machine.config();
    if (config.display != machine::Config::Display::window) return nullptr;
    if (!start_video()) return nullptr;
    return std::make_unique<WindowMonitor>(machine, config.monitor_scale,
                                           config.monitor_aspect_4_3);
}

}  // namespace frontend
