// Ending the program from outside it: the input script ran out while the
// program waited for the mouse, a script line failed, an end signal came, or
// the window was closed or lost. None of them stops the process where it
// stands: each asks the program to end, and the program ends through its
// normal end (the panel and any outline taken off the picture, an unfinished
// selection taken back, the settings written), with the status of the request.
#include <unistd.h>

#include <cstdio>

#include "machine/end_signals.h"
#include "machine/pc98.h"

namespace machine {

void Machine::request_end(int status, int signal) {
    if (end_) return;
    end_ = EndRequest{status, signal};
    keyboard_.clear();
    mouse_.set_buttons(false, false);
    ++input_generation_;
}

std::optional<int> Machine::requested_status() const {
    if (!end_) return std::nullopt;
    return end_->status;
}

void Machine::notice_end_signal() {
    const int signal = pending_end_signal();
    if (signal != 0) request_end(signal_exit_status(signal), signal);
}

void Machine::input_closed() {
    request_end(0);
}

void Machine::input_lost(const std::string& why) {
    if (end_) return;
    machine_message(why);
    request_end(machine_failure_exit_status);
}

// Three polls without a key read mean the program waits for the mouse; from
// then on every poll toggles the right button. A program that still has not
// ended after as many polls as a script's end allows is stopped at once.
void Machine::after_end_poll() {
    constexpr uint64_t polls_before_toggling = 3;
    if (++polls_since_key_read_ > polls_before_toggling) {
        mouse_.set_buttons(false, !mouse_.right());
    }
    if (++polls_since_end_request_ > script_end_poll_limit) abandon_program();
}

void Machine::abandon_program() {
    const int status = end_->status;
    finish(status);
    machine_message("the program kept waiting for the mouse after it was asked to end");
    _exit(status);
}

// A snap that cannot be written ends the session: what follows in the script
// was written for a picture that is not on file.
void Machine::run_snap(const ScriptEvent& event) {
    try {
        snap(event.path);
    } catch (const MachineError& error) {
        const std::string origin =
            config_.input_script_path.empty() ? "input script" : config_.input_script_path;
        machine_message(origin + ":" + std::to_string(event.line) + ": " + error.what());
        request_end(machine_failure_exit_status);
    }
}

void Machine::machine_message(const std::string& text) const {
    std::fprintf(stderr, "%s: %s\n", config_.program_name.c_str(), text.c_str());
    std::fflush(stderr);
}

}  // namespace machine
