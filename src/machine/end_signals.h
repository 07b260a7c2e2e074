// The signals that ask the program to end (SIGTERM, SIGHUP, SIGINT). Their
// handler only notes which one came; the machine sees the note at the next
// mouse poll or key read and ends the program through its normal end, as a
// closed window does, so the picture and the settings come out whole.
#pragma once

namespace machine {

// Installs the noting handler for the three signals (the interactive program
// calls it first thing, before the window library could install its own); a
// signal ignored at the start (nohup) stays ignored.
void catch_end_signals();
// The first of the three signals that arrived since then; 0 for none.
int pending_end_signal();
// Tests: forget the signal noted.
void forget_end_signal();
// The exit status a shell shows for a program that the signal ended.
constexpr int signal_exit_status(int signal) {
    return 128 + signal;
}
// Ends the process by the signal's own default action, so its parent (a shell
// running a loop, for one) sees it ended by that signal; _exit with
// signal_exit_status should the signal not end it.
[[noreturn]] void end_by_signal(int signal);

}  // namespace machine
