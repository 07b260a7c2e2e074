// The PC98_* variables of the hosted machine.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "machine/console.h"
#include "machine/dos_memory.h"
#include "machine/environment.h"
#include "machine/machine.h"
#include "picture/quoted.h"

namespace machine {

namespace {

// An unset variable and one set to nothing both give "", so PC98_MOUSE= on a command line means
// the default, not a bad value.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

[[noreturn]] void refuse(const char* name, const std::string& value, const std::string& why) {
    throw MachineError(std::string(name) + "=" + picture::shown(value) + ": " + why);
}

// Reads a whole decimal number within low..high. "12x" stops at the x and is not a number; a
// string of digits too long for a long is still consumed to its end, so it gets the range message
// instead.
long number_in(const char* name, const std::string& value, long low, long high) {
    long number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    const bool whole = end == value.data() + value.size() && !value.empty();
    if (!whole || (error != std::errc() && error != std::errc::result_out_of_range)) {
        refuse(name, value, "not a number");
    }
    // On overflow from_chars leaves number at 0, which a low of 0 would accept, so the error code
    // has to be tested as well as the value.
    if (error == std::errc::result_out_of_range || number < low || number > high) {
        refuse(name, value, "outside " + std::to_string(low) + ".." + std::to_string(high));
    }
    return number;
}

// An explicit value wins. Without one, a non-empty DISPLAY or WAYLAND_DISPLAY selects the window,
// and a session with neither runs without a display.
Config::Display display_from(const std::string& value) {
    if (value == "window") return Config::Display::window;
    if (value == "none") return Config::Display::none;
    if (!value.empty()) refuse("PC98_DISPLAY", value, "expected window or none");
    bool has_display = !variable("DISPLAY").empty() || !variable("WAYLAND_DISPLAY").empty();
    return has_display ? Config::Display::window : Config::Display::none;
}

MouseMode mouse_from(const std::string& value) {
    if (value.empty() || value == "bits") return MouseMode::bits;
    if (value == "words") return MouseMode::words;
    if (value == "none") return MouseMode::none;
    refuse("PC98_MOUSE", value, "expected none, bits or words");
}

// With no explicit choice, a scripted run gets the virtual clock and an interactive one the real
// clock.
ClockKind clock_from(const std::string& value, bool scripted) {
    if (value == "real") return ClockKind::real;
    if (value == "virtual") return ClockKind::virtual_clock;
    if (!value.empty()) refuse("PC98_CLOCK", value, "expected real or virtual");
    return scripted ? ClockKind::virtual_clock : ClockKind::real;
}

// Cuts the buffer at the terminating NUL through c_str(); returning buffer itself would keep its
// 4096 characters. A path that does not fit, or any other getcwd failure, gives ".".
std::string current_directory() {
    std::string buffer(4096, '\0');
    if (!getcwd(buffer.data(), buffer.size())) return ".";
    return buffer.c_str();
}

// readlink writes no terminating NUL, so the length it returns sets the size. /usr/bin/x gives
// /usr/bin; a failed read gives "", which font_folders takes as no prefix to search.
std::string program_directory() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return "";
    path.resize(static_cast<size_t>(length));
    return path.substr(0, path.rfind('/'));
}

// "A, B or C".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
        text += items[i];
    }
    return text;
}

// Builds the search order, user data first and the install prefix last. With HOME=/home/u, neither
// XDG variable set and the program in /opt/x/bin: /home/u/.local/share/unifont,
// /usr/local/share/unifont, /usr/share/unifont, /opt/x/share/unifont.
std::vector<std::string> font_folders(const std::string& program_dir) {
    std::vector<std::string> data_dirs;
    std::string home_data = variable("XDG_DATA_HOME");
    if (home_data.empty() && !variable("HOME").empty())
        home_data = variable("HOME") + "/.local/share";
    if (!home_data.empty()) data_dirs.push_back(home_data);
    std::string system_data = variable("XDG_DATA_DIRS");
    if (system_data.empty()) system_data = "/usr/local/share:/usr/share";
    // Empty entries are skipped: "/a::/b" gives /a and /b. The last entry ends at size(), which
    // moves start past it and stops the loop.
    for (size_t start = 0; start <= system_data.size();) {
        size_t end = system_data.find(':', start);
        if (end == std::string::npos) end = system_data.size();
        if (end > start) data_dirs.push_back(system_data.substr(start, end - start));
        start = end + 1;
    }
    // The prefix the program is installed under: the folder above its bin/.
    if (!program_dir.empty())
        data_dirs.push_back(program_dir.substr(0, program_dir.rfind('/')) + "/share");
    std::vector<std::string> folders;
    for (const std::string& dir : data_dirs) {
        const std::string folder = dir + "/unifont";
        // A program in /usr/bin yields /usr/share a second time; the first place in the order is
        // kept and the message names the folder once.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

}  // namespace

// Tests for a readable file, not just an existing one. `searched` is written only when no folder
// has the font.
std::string find_font_file(const std::string& program_dir, std::string& searched) {
    const std::vector<std::string> folders = font_folders(program_dir);
    for (const std::string& folder : folders) {
        const std::string path = folder + "/unifont_jp.hex";
        if (access(path.c_str(), R_OK) == 0) return path;
    }
    searched = listed(folders);
    return "";
}

// PC98_STATE is taken as it stands, while the other two get /smooth98 appended. Throwing when
// nothing is set keeps an empty path out of Config, where open_state would read it as a request
// for in-memory state.
std::string state_directory_from_environment() {
    std::string state = variable("PC98_STATE");
    if (!state.empty()) return state;
    std::string base = variable("XDG_STATE_HOME");
    if (base.empty()) {
        std::string home = variable("HOME");
        if (home.empty()) {
            throw MachineError("no state directory: set PC98_STATE, XDG_STATE_HOME or HOME");
        }
        base = home + "/.local/state";
    }
    return base + "/smooth98";
}

namespace {

// display_chosen keeps apart a display that was asked for and one derived from the session.
void display_from_environment(Config& config) {
    config.display = display_from(variable("PC98_DISPLAY"));
    config.display_chosen = !variable("PC98_DISPLAY").empty();
}

void monitor_look_from_environment(Config& config) {
    std::string scale = variable("PC98_SCALE");
    if (!scale.empty())
        config.monitor_scale = static_cast<int>(number_in("PC98_SCALE", scale, 1, 8));
    std::string aspect = variable("PC98_ASPECT");
    if (aspect == "4:3") {
        config.monitor_aspect_4_3 = true;
    } else if (!aspect.empty() && aspect != "16:10") {
        refuse("PC98_ASPECT", aspect, "expected 16:10 or 4:3");
    }
    std::string panel_colours = variable("PC98_PANEL_COLOURS");
    if (panel_colours == "hardware") {
        config.panel_in_hardware_colours = true;
    } else if (!panel_colours.empty() && panel_colours != "own") {
        refuse("PC98_PANEL_COLOURS", panel_colours, "expected own or hardware");
    }
}

}  // namespace

// Reads only the display, scale and aspect, so unlike config_from_environment it does not fail for
// want of a state directory.
void monitor_from_environment(Config& config) {
    display_from_environment(config);
    monitor_look_from_environment(config);
}

Config config_from_environment() {
    Config config;
    config.state_dir = state_directory_from_environment();
    display_from_environment(config);
    config.input_script_path = variable("PC98_INPUT");
    config.has_input_script = !config.input_script_path.empty();
    config.mouse = mouse_from(variable("PC98_MOUSE"));
    if (config.display == Config::Display::none && !config.has_input_script) {
        config.mouse = MouseMode::none;  // headless and unscripted: no pointing device
    }
    std::string memory = variable("PC98_FREE_MEMORY");
    if (!memory.empty()) {
        config.free_memory_bytes =
            static_cast<uint32_t>(number_in("PC98_FREE_MEMORY", memory, 0, dos_memory_bytes));
    }
    config.clock = clock_from(variable("PC98_CLOCK"), config.has_input_script);
    monitor_look_from_environment(config);
    config.report_path = variable("PC98_REPORT");
    config.start_dir = current_directory();
    config.shift_jis_console = locale_is_shift_jis();
    config.english_lines = !locale_is_japanese();
    config.font_path = find_font_file(program_directory(), config.font_searched);
    return config;
}

}  // namespace machine
