#include "frontend/monitor.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "frontend/window_monitor.h"
#include "machine/pc98.h"

namespace frontend {

namespace {

struct VideoStart {
    bool started = false;
    std::string why;  // when not
};

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The drivers of the displays the environment names. Left to itself SDL
// would try every driver and end on one that shows nothing (offscreen),
// where the program would wait for a user who cannot see it.
std::string display_drivers() {
    std::string drivers;
    if (is_set("WAYLAND_DISPLAY")) drivers = "wayland";
    if (is_set("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
    return drivers;
}

// "DISPLAY=:1, WAYLAND_DISPLAY=wayland-0", as far as they are set.
std::string named_displays() {
    std::string names;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (!is_set(name)) continue;
        names += (names.empty() ? "" : ", ") + std::string(name) + "=" + std::getenv(name);
    }
    return names;
}

// SDL's video, started once; the process ends with it still running, which
// SDL_Quit at exit would only tear down again.
const VideoStart& start_video() {
    static const VideoStart video = [] {
        if (!is_set("SDL_VIDEODRIVER")) {
            const std::string drivers = display_drivers();
            if (drivers.empty())
                return VideoStart{false, "DISPLAY and WAYLAND_DISPLAY are not set"};
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return VideoStart{false, std::string(SDL_GetError()) + " (" + named_displays() + ")"};
        }
        // On X11 the window's pixels go to the server as they are (shared
        // memory where it can), and only the parts that changed; SDL would
        // otherwise draw them through a renderer, which presents the whole
        // window every time. Elsewhere (Wayland) that renderer is the only way.
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        return VideoStart{true, ""};
    }();
    return video;
}

}  // namespace

bool display_available(std::string& why) {
    why = start_video().why;
    return start_video().started;
}

std::unique_ptr<machine::Monitor> make_monitor(machine::Machine& machine) {
    const machine::Config& config = machine.config();
    if (config.display != machine::Config::Display::window) return nullptr;
    if (!start_video().started) return nullptr;
    return std::make_unique<WindowMonitor>(machine, config.monitor_scale,
                                           config.monitor_aspect_4_3);
}

}  // namespace frontend
