// show: the monitor alone, showing the picture in graphics memory with the
// palette registers until its window is closed.
#include <cstdlib>
#include <string>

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

}  // namespace

machine::Config with_monitor(machine::Config config) {
    const machine::Config environment = machine::config_from_environment();
    if (environment.display == machine::Config::Display::none) {
        no_display(variable_set("PC98_DISPLAY") ? "PC98_DISPLAY=none"
                                                : "neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    config.display = environment.display;
    config.monitor_scale = environment.monitor_scale;
    config.monitor_aspect_4_3 = environment.monitor_aspect_4_3;
    return config;
}

void show_screen(machine::Machine& pc98) {
    std::string why;
    if (!frontend::view_screen(pc98, why)) no_display(why);
}

}  // namespace pc98vm
