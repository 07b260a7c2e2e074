// The software PC-98: its devices, wired to ports and memory in one place
// (port_map.cpp), the interrupt services the system calls, the input sources
// (script or monitor), and the invariants the machine checks for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/cg_rom.h"
#include "machine/clean_picture.h"
#include "machine/console.h"
#include "machine/display_hint.h"
#include "machine/dos_memory.h"
#include "machine/far_heap.h"
#include "machine/gdc.h"
#include "machine/grcg.h"
#include "machine/host_notice.h"
#include "machine/host_request.h"
#include "machine/input_script.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse_driver.h"
#include "machine/palette_registers.h"
#include "machine/state_store.h"
#include "machine/vram.h"
#include "picture/picture.h"

namespace machine {

// What the machine counts for the exit report.
struct Tally {
    uint64_t cursor_visible_writes = 0;  // plane writes while the cursor was shown
    uint64_t polls = 0;                  // mouse status calls
    uint64_t key_reads = 0;              // direct console input calls
    std::map<uint8_t, uint64_t> grcg_mode_at_polls;
    std::optional<int> exit_status;
};

class Machine {
  public:
    explicit Machine(const Config& config);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const Config& config() const { return config_; }

    // The processor's view: I/O ports and memory by segment and offset.
    uint8_t in_port(uint16_t port);
    void out_port(uint16_t port, uint8_t value);
    uint8_t read_memory(uint16_t segment, uint16_t offset);
    void write_memory(uint16_t segment, uint16_t offset, uint8_t value);
    // The same accesses over count bytes from offset, one after the other in
    // ascending order; done in bulk when they stay inside one plane window.
    void read_memory_block(uint16_t segment, uint16_t offset, uint8_t* dest, uint16_t count);
    void write_memory_block(uint16_t segment, uint16_t offset, const uint8_t* src, uint16_t count);

    // Interrupt services.
    void crt_bios(uint8_t ah, uint8_t ch);    // 18h
    Registers mouse_interrupt(Registers in);  // 33h
    uint8_t dos_direct_console_input();       // 21h/06h, DL = FFh
    FarPointer dos_list_of_lists() const { return DosMemory::list_of_lists; }

    // Console output of the program (Shift-JIS bytes).
    // `english`: the message in English, one line without its line end, shown
    // after it where the language is not Japanese (empty: none).
    void console_error(std::string_view sjis, std::string_view english = {});
    const std::string& console_log() const { return console_log_; }

    // Devices.
    Vram& vram() { return vram_; }
    Grcg& grcg() { return grcg_; }
    Gdc& gdc() { return gdc_; }
    PaletteRegisters& palette() { return palette_; }
    CgRom& cg_rom() { return cg_rom_; }
    DosMemory& dos_memory() { return dos_memory_; }
    FarHeap& far_heap() { return far_heap_; }
    MouseDriver& mouse() { return mouse_; }
    Keyboard& keyboard() { return keyboard_; }
    StateStore& state() { return *state_; }
    const CleanPicture& clean_picture() const { return clean_picture_; }

    // The program's temporary marks (the panel, outlines, rubber lines, a
    // selection shown inverted): opened before the first is drawn, closed
    // after the last is taken off; meanwhile the state holds the picture
    // without them (clean_picture.h). Calls nest.
    void open_marks() { clean_picture_.open_marks(); }
    void close_marks() { clean_picture_.close_marks(); }

    // The monitor (window or headless observer); nullptr: none.
    void attach_monitor(Monitor* monitor) { monitor_ = monitor; }
    Monitor* monitor() const { return monitor_; }
    // Goes up with every change of the planes, palette or cursor, so a
    // monitor presents only when something changed.
    uint64_t screen_generation() const { return screen_generation_; }

    // The panel's place as the program last told it (a host feature: the
    // planes do not change); a change counts as a screen change.
    void set_display_hint(const DisplayHint& hint);
    const DisplayHint& display_hint() const { return display_hint_; }

    // Input fed by the monitor.
    void input_pointer(int x, int y);
    void input_buttons(bool left, bool right);
    void input_key(uint8_t code);
    // The window was closed: the program is asked to end with status 0.
    void input_closed();
    // From here on the mouse and keyboard follow these script events, as
    // though the machine had been started with them: how smooth98-batch
    // clicks out a lasso on its in-memory machine.
    void use_input_script(std::vector<ScriptEvent> events);
    // The window was lost (its display went away): `why` goes to standard
    // error and the program is asked to end with status 1.
    void input_lost(const std::string& why);

    // Host requests (machine/host_request.h), held in order: the host pushes
    // them, the program asks at its waits whether one is pending and takes
    // the oldest. take_host_picture reads the oldest request's picture; false
    // when none is pending, or, with a notice (one line on standard error,
    // and in the window), when its file cannot be read (the request is gone
    // either way). Once the program
    // was asked to end, requests are no longer taken in.
    void push_host_request(HostRequest request);
    bool host_request_pending() const { return !host_requests_.empty(); }
    bool take_host_picture(picture::PictureFile& file);

    // Asks the program to end from outside it (its input ran out, a signal,
    // a script line that failed, the window). From the next poll on every key
    // read answers Esc and the buttons are up; a program that keeps polling
    // without reading keys (a capture, a drag, a confirmation) gets
    // right-button toggles, which end every such wait as a user's right
    // clicks would, and the next key read ends its event loop. The program
    // then ends through its normal end, and exit_program ends it with
    // `status` (by `signal`'s default action when one is given). Only the
    // first request counts.
    void request_end(int status, int signal = 0);
    bool end_requested() const { return end_.has_value(); }
    // The status and signal of the request; nothing when none was made.
    std::optional<int> requested_status() const;
    int requested_signal() const { return end_ ? end_->signal : 0; }
    // Makes a request of the end signal that arrived, if one did.
    void notice_end_signal();

    // A line for the user: to standard error at once, and kept for the
    // monitor, which shows the latest one for a while (a window in its title).
    void post_notice(const std::string& text);
    const HostNotice& notice() const { return notice_; }

    const Tally& tally() const { return tally_; }
    int cursor_counter_at_start() const;

    // The snap of a script line: planes and palette to a frame file or PNG
    // (by the .png ending). Throws MachineError when it cannot be written.
    void snap(const std::string& path);

    // The end of the program: the monitor shut down, the report written, the
    // state flushed.
    // Only the first call does anything; no status: ended without one.
    void finish(std::optional<int> status);

  private:
    bool in_plane_window(uint16_t segment, uint16_t offset, int* plane, uint16_t* at) const;
    void count_plane_write();
    void count_plane_writes(uint32_t count);
    void run_script_line();
    void run_snap(const ScriptEvent& event);
    // A script's file name: relative ones from the directory the program
    // was started in.
    std::string relative_to_start(const std::string& path) const;
    void pump_monitor();
    void watch_shared_state();
    void after_end_poll();
    [[noreturn]] void abandon_program();
    void machine_message(const std::string& text) const;
    void write_report() const;
    void take_off_left_marks();

    Config config_;
    std::unique_ptr<StateStore> state_;
    Vram vram_;
    CleanPicture clean_picture_;
    Grcg grcg_;
    Gdc gdc_;
    PaletteRegisters palette_;
    CgRom cg_rom_;
    DosMemory dos_memory_;
    FarHeap far_heap_;
    MouseDriver mouse_;
    Keyboard keyboard_;
    std::optional<InputScript> script_;
    Monitor* monitor_ = nullptr;
    std::string console_log_;
    Tally tally_;
    uint64_t screen_generation_ = 0;
    DisplayHint display_hint_;
    uint64_t input_generation_ = 0;
    uint64_t polls_after_script_end_ = 0;
    uint64_t polls_since_key_read_ = 0;
    struct EndRequest {
        int status = 0;
        int signal = 0;
    };
    std::optional<EndRequest> end_;
    std::deque<HostRequest> host_requests_;
    uint64_t polls_since_end_request_ = 0;
    bool finished_ = false;
    HostNotice notice_;
    std::vector<uint8_t> last_seen_;  // planes and palette at the last look
};

// The same without the program's temporary marks: what the programs that
// look at a session's state read.
picture::Picture picture_without_marks(Machine& machine);

// The polls after the end of a script without a key read that ask the program
// to end; as many polls after any request to end, without the program having
// ended, stop the process at once.
constexpr uint64_t script_end_poll_limit = 100000;
// How long a poll that found nothing new lets the monitor wait for an event:
// just under one retrace (17.7 ms), so an idle program wakes about 60 times a
// second; the wait ends at the first event, so a press is seen at once.
constexpr int idle_poll_wait_ms = 16;
// The exit status of a program ended that way.
constexpr int script_end_exit_status = 3;
// The exit status of a program ended by a script line that failed (a snap that
// cannot be written) or by a lost window.
constexpr int machine_failure_exit_status = 1;

}  // namespace machine
