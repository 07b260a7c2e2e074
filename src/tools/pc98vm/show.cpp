// show: the monitor alone, showing the picture in graphics memory with the
// palette registers until its window is closed; display: whether it could.
#include <cstdio>
#include <string>

#include "frontend/monitor.h"
#include "frontend/screen_viewer.h"
#include "machine/environment.h"
#include "tools/pc98vm/pc98vm.h"

namespace pc98vm {

namespace {

[[noreturn]] void no_display(const std::string& why) {
    unusable("no display to show the picture on (" + why + ")");
}

// Why the environment asks for no window, or "" when it names a display.
std::string no_window_wanted(const machine::Config& environment) {
    if (environment.display != machine::Config::Display::none) return "";
    return environment.display_chosen ? "PC98_DISPLAY=none"
                                      : "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

}  // namespace

machine::Config with_monitor(machine::Config config) {
    machine::monitor_from_environment(config);
    const std::string why = no_window_wanted(config);
    if (!why.empty()) no_display(why);
    return config;
}

void show_screen(machine::Machine& pc98) {
    std::string why;
    if (!frontend::view_screen(pc98, why)) no_display(why);
}

std::string why_no_window() {
    machine::Config environment;
    machine::monitor_from_environment(environment);
    std::string why = no_window_wanted(environment);
    if (why.empty() && frontend::display_available(why)) return "";
    return why;
}

void check_display() {
    const std::string why = why_no_window();
    if (!why.empty()) unusable("no display (" + why + ")");
    std::printf("a window can be opened\n");
}

}  // namespace pc98vm
