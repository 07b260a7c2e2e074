// The software PC-98: the devices the platform layer talks to, wired together.
// One machine is current at a time; the platform layer reaches it through
// machine::current().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "machine/state_lock.h"

namespace machine {

enum class MouseMode : uint8_t { none, bits, words };
enum class ClockKind : uint8_t { real, virtual_clock };

struct Config {
    // Empty: everything in memory (tests, smooth98-batch); otherwise the state
    // directory holding vram, palette and dosmem.
    std::string state_dir;
    // How this program uses the state directory: for its whole life (the
    // interactive program), for a change, or only to look.
    StateUse state_use = StateUse::session;
    MouseMode mouse = MouseMode::bits;
    uint32_t free_memory_bytes = 560000;
    ClockKind clock = ClockKind::virtual_clock;
    // Input script: a file path, or the script text itself for tests.
    std::string input_script_path;
    std::string input_script_text;
    bool has_input_script = false;
    std::string report_path;  // empty: no report
    std::string start_dir;    // snap paths are relative to it
    // The name in front of the machine's own messages on standard error.
    std::string program_name = "pc98";
    // The console shows the program's Shift-JIS bytes as they are (by default,
    // and in a Shift-JIS locale), else converted to UTF-8; english_lines: each
    // message given with an English line is followed by it (a language other
    // than Japanese). config_from_environment sets both from the locale.
    bool shift_jis_console = true;
    bool english_lines = false;
    // Whether console output also goes to the process's standard error (tests
    // keep it in the machine's log only).
    bool echo_console = true;
    // Where the monitor shows the machine: a window, or nothing (headless).
    enum class Display : uint8_t { window, none };
    Display display = Display::none;
    bool display_chosen = false;  // PC98_DISPLAY said which
    // PC98_SCALE; 0: the largest that fits the desktop.
    int monitor_scale = 0;
    bool monitor_aspect_4_3 = false;  // PC98_ASPECT=4:3
    // PC98_PANEL_COLOURS=hardware: the panel in the palette registers'
    // colours, as the hardware shows it; otherwise its chrome in the
    // built-in colours (the display hint says where it is).
    bool panel_in_hardware_colours = false;
    // The character generator's glyphs (Unifont's Japanese hex file); empty
    // when none was found, `font_searched` then names where it was looked for.
    std::string font_path = "/usr/share/unifont/unifont_jp.hex";
    std::string font_searched;
};

// A state file or setting that cannot be used; what() names the path and why.
class MachineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Thrown instead of ending the process when a test installed the throwing
// exit handler (see set_exit_handler).
struct ProgramExit {
    int status = 0;
};

// What a monitor (window or headless) sees and feeds: the machine calls the
// observer, and asks the input source for events when the program polls.
class Monitor {
  public:
    virtual ~Monitor() = default;
    // The display was switched on by the CRT BIOS call and the mode ports.
    virtual void display_on() {}
    // Called at polls and retrace edges: present the planes, palette and
    // cursor if they changed since the last call.
    virtual void refresh() {}
    // Feeds queued pointer motion, button transitions and keys into the
    // machine (through its input methods). may_wait_ms > 0: nothing new has
    // happened, so it may block that long for the next event.
    virtual void pump_input(int may_wait_ms) { (void)may_wait_ms; }
    virtual void shutdown() {}
};

// The whole machine with its devices: machine/pc98.h.
class Machine;

// Builds the machine and makes it current. Throws MachineError.
Machine& boot(const Config& config);
// The current machine; boots an in-memory one with default Config if none.
Machine& current();
bool is_booted();
// Writes the report, flushes the state files and drops the current machine.
void power_off();
// A start that is refused: power_off then removes what this machine's boot
// added to the state directory (the directory itself when it was new), so a
// refused start leaves the state as it found it.
void forget_new_state();

// How exit_program ends the process. Default: power_off, then std::exit (or
// the signal's default action, when a signal asked the program to end); when
// an end was requested (Machine::request_end, or a noted end signal) its
// status replaces the one the program gives.
// Tests install throw_program_exit, which finishes the machine (report written,
// state flushed) and throws ProgramExit; the machine stays current so the test
// can look at what the program left.
void set_exit_handler(std::function<void(int)> handler);
[[noreturn]] void exit_program(int status);
void throw_program_exit(int status);

}  // namespace machine
