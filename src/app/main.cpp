// The entry of smooth98: builds the software PC-98 from the environment and
// runs the system's main on it. The system sees its own path as the first
// command-line word, as DOS gives it, so the settings file lies beside the
// executable.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/help.h"
#include "frontend/monitor.h"
#include "machine/end_signals.h"
#include "machine/environment.h"
#include "machine/machine.h"
#include "machine/pc98.h"
#include "shell/program.h"

namespace {

std::string executable_path(const char* fallback) {
    std::string path(4096, '\0');
    ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return fallback;
    path.resize(static_cast<size_t>(length));
    return path;
}

// Without a monitor the machine runs headless: input comes only from a
// script, and without one there is no pointing device.
machine::Config headless(machine::Config config) {
    config.display = machine::Config::Display::none;
    if (!config.has_input_script) config.mouse = machine::MouseMode::none;
    return config;
}

// A window where one is wanted and a display is there. PC98_DISPLAY=window
// without one is an error; the default goes headless, and says so.
bool use_window(const machine::Config& config) {
    if (config.display != machine::Config::Display::window) {
        if (!config.display_chosen) {
            std::fprintf(stderr,
                         "smooth98: no display found (DISPLAY and WAYLAND_DISPLAY are "
                         "not set); running headless\n");
        }
        return false;
    }
    std::string why;
    if (frontend::display_available(why)) return true;
    if (config.display_chosen) throw machine::MachineError("cannot open a window: " + why);
    std::fprintf(stderr, "smooth98: no display found (%s); running headless\n", why.c_str());
    return false;
}

// A failure before the program started refuses the start: what the machine
// made of the state for it is taken back.
int fail(const machine::MachineError& error, bool started) {
    std::fprintf(stderr, "smooth98: %s\n", error.what());
    if (!started) machine::forget_new_state();
    if (machine::is_booted()) machine::current().finish(1);
    machine::power_off();
    return 1;
}

// --help and --version alone are the host's to answer, before there is a
// machine: any other argument goes to the program, which refuses it.
bool answered_by_host(int argc, char** argv) {
    if (argc != 2) return false;
    const std::string_view word = argv[1];
    if (word == "--help") {
        std::fputs(app::help_text, stdout);
        return true;
    }
    if (word == "--version") {
        std::printf("smooth98 %s\n", SMOOTH98_VERSION);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else, so that a signal at any moment ends the program
    // through its normal end with the signal's status. (SDL's video would turn
    // SIGINT and SIGTERM into a window close, but only where no handler is
    // installed yet.)
    machine::catch_end_signals();
    if (answered_by_host(argc, argv)) return 0;
    bool started = false;
    try {
        machine::Config config = machine::config_from_environment();
        config.program_name = "smooth98";
        const bool window = use_window(config);
        machine::Machine& pc98 = machine::boot(window ? config : headless(config));
        // Never destroyed: the end of the process closes the window, also when
        // the display server has gone away and tearing it down would wait on
        // a dead connection.
        static machine::Monitor* monitor = nullptr;
        if (window) monitor = frontend::make_monitor(pc98).release();
        if (monitor) pc98.attach_monitor(monitor);
        std::string self = executable_path(argv[0]);
        std::vector<char*> words(argv, argv + argc);
        words.push_back(nullptr);
        words[0] = self.data();
        started = true;
        shell::main(static_cast<int16_t>(argc), words.data());
    } catch (const machine::MachineError& error) {
        return fail(error, started);
    }
}
