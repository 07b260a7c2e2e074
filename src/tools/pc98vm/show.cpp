// show: the monitor alone, showing the picture in graphics memory with the
// palette registers until its window is closed; display: whether it could.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/monitor.h"
#include "frontend/screen_viewer.h"
#include "tools/pc98vm/pc98vm.h"

namespace pc98vm {

namespace {

bool variable_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

[[noreturn]] void no_display(const std::string& why) {
    unusable("no display to show the picture on (" + why + ")");
}

// Why the environment asks for no window, or "" when it names a display.
std::string no_window_wanted(const machine::Config& environment) {
    if (environment.display != machine::Config::Display::none) return "";
    return variable_set("PC98_DISPLAY") ? "PC98_DISPLAY=none"
                                        : "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

}  // namespace

machine::Config with_monitor(machine::Config config) {
    const machine::Config environment = machine::config_from_environment();
    const std::string why = no_window_wanted(environment);
    if (!why.empty()) no_display(why);
    config.display = environment.display;
    config.monitor_scale = environment.monitor_scale;
    config.monitor_aspect_4_3 = environment.monitor_aspect_4_3;
    return config;
}

void show_screen(machine::Machine& pc98) {
    std::string why;
    if (!frontend::view_screen(pc98, why)) no_display(why);
}

void check_display() {
    std::string why = no_window_wanted(machine::config_from_environment());
    if (why.empty() && frontend::display_available(why)) {
        std::printf("a window can be opened\n");
        return;
    }
    unusable("no display (" + why + ")");
}

}  // namespace pc98vm
