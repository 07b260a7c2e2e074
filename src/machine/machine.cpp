#include "machine/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "machine/end_signals.h"
#include "machine/new_state.h"
#include "machine/pc98.h"
#include "picture/file_access.h"

namespace machine {

namespace {

std::unique_ptr<Machine> current_machine;
std::function<void(int)> exit_handler;
// What the current machine's start added to the state directory, and whether
// power_off takes it back (a start the program refused).
NewState boot_made;
bool forget_at_power_off = false;

// Far more than any session's events; a larger file is not a script.
constexpr size_t largest_script_bytes = size_t{64} << 20;

// A path takes precedence over text given in the config. Reading may go one byte past the limit,
// so that a file that is too long can be told from one of exactly 64 MiB.
std::string script_text(const Config& config) {
    if (config.input_script_path.empty()) return config.input_script_text;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!picture::read_file(config.input_script_path, largest_script_bytes + 1, bytes, error)) {
        throw MachineError("cannot read input script " + error);
    }
    if (bytes.size() > largest_script_bytes) {
        throw MachineError("cannot read input script " + config.input_script_path +
                           ": longer than 64 MiB");
    }
    return std::string(bytes.begin(), bytes.end());
}

// An empty state_dir means a machine whose state lives in memory only.
std::unique_ptr<StateStore> open_state(const Config& config) {
    if (config.state_dir.empty()) return StateStore::in_memory();
    return StateStore::open_directory(config.state_dir, config.state_use);
}

}  // namespace

Machine::Machine(const Config& config)
    : config_(config),
      state_(open_state(config)),
      vram_(state_->bytes(StateRegion::vram)),
      clean_picture_(state_->bytes(StateRegion::marks), state_->bytes(StateRegion::vram)),
      gdc_(config.clock),
      palette_(state_->bytes(StateRegion::palette)),
      cg_rom_(config.font_path, config.font_searched),
      dos_memory_(state_->bytes(StateRegion::dosmem)),
      far_heap_(config.free_memory_bytes),
      mouse_(config.mouse) {
    if (config.has_input_script) {
        std::string origin =
            config.input_script_path.empty() ? "input script" : config.input_script_path;
        script_.emplace(parse_input_script(script_text(config), origin));
    }
    clean_picture_.check_marks_taken_off(!config.report_path.empty());
    take_off_left_marks();
}

// A program that ended with its marks on the screen (killed, or crashed) left
// the picture without them in the state: the first program to take the state
// after it puts that back; one that only looks reads it, and says so while no
// session holds the state (a session's own copy is read without a word).
void Machine::take_off_left_marks() {
    if (!clean_picture_.holds_copy()) return;
    if (config_.state_use == StateUse::look) {
        if (state_session_pid(state_->directory()) == 0) {
            machine_message(left_marks_message(clean_picture_.holder(), false));
        }
        return;
    }
    StateLock lock(*state_, true);
    if (!clean_picture_.holds_copy()) return;
    const pid_t holder = clean_picture_.holder();
    clean_picture_.put_back();
    machine_message(left_marks_message(holder, true));
}

Machine::~Machine() = default;

// The count starts again so that the new script gets the full number of polls after its end.
void Machine::use_input_script(std::vector<ScriptEvent> events) {
    script_.emplace(std::move(events));
    polls_after_script_end_ = 0;
}

void Machine::crt_bios(uint8_t ah, uint8_t ch) {
    gdc_.crt_bios(ah, ch);
}

// The status function is the machine's heartbeat. The script event or monitor input is applied
// before mouse_.call, so this same poll already reports it. Other functions, and polls without an
// installed mouse, take no event.
Registers Machine::mouse_interrupt(Registers in) {
    bool shown = mouse_.cursor_shown();
    if (in.ax == MouseDriver::function_status && mouse_.installed()) {
        ++tally_.polls;
        ++tally_.grcg_mode_at_polls[grcg_.mode()];
        notice_end_signal();
        if (end_) {
            after_end_poll();
        } else if (script_) {
            run_script_line();
        } else {
            pump_monitor();
        }
        if (monitor_) {
            watch_shared_state();
            monitor_->refresh();
        }
    }
    Registers out = mouse_.call(in);
    if (mouse_.cursor_shown() != shown) ++screen_generation_;
    return out;
}

void Machine::run_script_line() {
    const ScriptEvent* event = script_->next();
    if (!event) {
        if (++polls_after_script_end_ >= script_end_poll_limit) {
            std::fputs("input script ended while the program was still waiting for the mouse\n",
                       stderr);
            request_end(script_end_exit_status);
        }
        return;
    }
    switch (event->kind) {
        case ScriptEvent::Kind::move:
            mouse_.move_to(event->x, event->y);
            ++screen_generation_;
            break;
        case ScriptEvent::Kind::press:
            mouse_.set_buttons(mouse_.left() || event->left, mouse_.right() || event->right);
            break;
        case ScriptEvent::Kind::release:
            mouse_.set_buttons(mouse_.left() && !event->left, mouse_.right() && !event->right);
            break;
        case ScriptEvent::Kind::key:
            keyboard_.push(event->code);
            break;
        case ScriptEvent::Kind::idle:
            break;
        case ScriptEvent::Kind::snap:
            run_snap(*event);
            break;
        case ScriptEvent::Kind::drop:
            push_host_request(open_file_request(relative_to_start(event->path)));
            break;
    }
}

// Looks for input without waiting first and waits only if nothing came, so a program polling in a
// loop does not keep the processor busy while real input is answered at once.
void Machine::pump_monitor() {
    if (!monitor_) return;
    uint64_t before = input_generation_;
    monitor_->pump_input(0);
    if (input_generation_ == before) monitor_->pump_input(idle_poll_wait_ms);
}

// Keys already queued are delivered before the end of the script turns into Esc, but an end
// request comes ahead of them. 0 means no key. The monitor is pumped only when no script is in
// charge.
uint8_t Machine::dos_direct_console_input() {
    constexpr uint8_t key_none = 0;
    constexpr uint8_t key_esc = 27;
    ++tally_.key_reads;
    polls_after_script_end_ = 0;
    polls_since_key_read_ = 0;
    notice_end_signal();
    if (end_) return key_esc;
    if (!script_ && monitor_) monitor_->pump_input(0);
    if (!keyboard_.empty()) return keyboard_.pop();
    if (script_ && script_->ended()) return key_esc;
    return key_none;
}

void Machine::console_error(std::string_view sjis, std::string_view english) {
    std::string shown(sjis);
    if (config_.english_lines && !english.empty()) shown.append(english).push_back('\n');
    console_log_.append(shown);
    if (!config_.echo_console) return;
    std::string text = config_.shift_jis_console ? shown : shift_jis_to_utf8(shown);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void Machine::input_pointer(int x, int y) {
    if (end_) return;
    int old_x = mouse_.x();
    int old_y = mouse_.y();
    mouse_.move_to(x, y);
    // Raised even when the pointer stays put, because pump_monitor takes this as the sign that
    // input arrived.
    ++input_generation_;
    // The cursor overlay moves only when the pointer does.
    if (mouse_.x() != old_x || mouse_.y() != old_y) ++screen_generation_;
}

void Machine::input_buttons(bool left, bool right) {
    if (end_) return;
    mouse_.set_buttons(left, right);
    ++input_generation_;
}

void Machine::input_key(uint8_t code) {
    if (end_) return;
    keyboard_.push(code);
    ++input_generation_;
}

void Machine::set_display_hint(const DisplayHint& hint) {
    if (hint == display_hint_) return;
    display_hint_ = hint;
    ++screen_generation_;
}

// Programs that share the state files as pc98vm does (a session keeps them
// out, but a machine that only changes the state lets them in) change them
// behind this one's back; every few polls the planes and palette are compared
// with what was last seen, so the monitor shows such a change too.
void Machine::watch_shared_state() {
    constexpr uint64_t polls_between_looks = 16;
    if (state_->directory().empty() || tally_.polls % polls_between_looks != 0) return;
    const uint8_t* planes = state_->bytes(StateRegion::vram);
    const uint8_t* palette = state_->bytes(StateRegion::palette);
    // Starting from zeros makes the first look count as a change unless planes and palette are all
    // zero. This machine's own writes are noticed here too and raise the generation once more.
    if (last_seen_.empty()) last_seen_.assign(vram_bytes + palette_bytes, 0);
    if (std::memcmp(last_seen_.data(), planes, vram_bytes) == 0 &&
        std::memcmp(last_seen_.data() + vram_bytes, palette, palette_bytes) == 0) {
        return;
    }
    std::memcpy(last_seen_.data(), planes, vram_bytes);
    std::memcpy(last_seen_.data() + vram_bytes, palette, palette_bytes);
    ++screen_generation_;
}

void Machine::count_plane_write() {
    ++screen_generation_;
    if (mouse_.cursor_shown()) ++tally_.cursor_visible_writes;
}

void Machine::count_plane_writes(uint32_t count) {
    screen_generation_ += count;
    if (mouse_.cursor_shown()) tally_.cursor_visible_writes += count;
}

int Machine::cursor_counter_at_start() const {
    return mouse_.counter_after_first_reset();
}

void Machine::finish(std::optional<int> status) {
    if (finished_) return;
    finished_ = true;
    if (monitor_) monitor_->shutdown();
    tally_.exit_status = status;
    if (!config_.report_path.empty()) write_report();
    // Ended with its marks on (stopped in a wait that did not end when asked):
    // they are taken off here.
    if (clean_picture_.depth() > 0) clean_picture_.put_back();
    state_->flush();
}

Machine& boot(const Config& config) {
    current_machine.reset();
    forget_at_power_off = false;
    const bool may_create = config.state_use != StateUse::look;
    boot_made = may_create ? NewState(config.state_dir) : NewState();
    try {
        current_machine = std::make_unique<Machine>(config);
    } catch (const MachineError&) {
        boot_made.remove();
        throw;
    }
    return *current_machine;
}

Machine& current() {
    if (!current_machine) boot(Config{});
    return *current_machine;
}

bool is_booted() {
    return current_machine != nullptr;
}

void power_off() {
    if (!current_machine) return;
    current_machine->finish(std::nullopt);
    current_machine.reset();
    if (forget_at_power_off) boot_made.remove();
    forget_at_power_off = false;
    boot_made = NewState();
}

void forget_new_state() {
    forget_at_power_off = true;
}

void set_exit_handler(std::function<void(int)> handler) {
    exit_handler = std::move(handler);
}

// Takes in a signal that came since the last poll, then lets the machine's requested status
// replace the program's. A handler that throws leaves from here and skips the rest. The signal
// number is copied early because power_off destroys the machine, and it is raised last, once the
// state is flushed.
void exit_program(int status) {
    int signal = 0;
    if (current_machine) {
        current_machine->notice_end_signal();
        status = current_machine->requested_status().value_or(status);
        signal = current_machine->requested_signal();
    }
    if (exit_handler) exit_handler(status);
    if (current_machine) current_machine->finish(status);
    power_off();
    if (signal != 0) end_by_signal(signal);
    std::exit(status);
}

// Finishes the machine but leaves it in place, so whoever catches ProgramExit can still look at it
// through current().
void throw_program_exit(int status) {
    if (current_machine) current_machine->finish(status);
    throw ProgramExit{status};
}

}  // namespace machine
