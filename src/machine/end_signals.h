// The signals that ask the program to end: every asynchronous signal whose
// default action would end the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
// SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, the timers', SIGIO, SIGXCPU, SIGPWR,
// the real-time ones). Their handler only notes which one came; the machine
// sees the note at the next mouse poll or key read and ends the program
// through its normal end, as a closed window does, so the picture and the
// settings come out whole. The faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGTRAP, SIGSYS) are left to their default: the program cannot go
// on after them, and the state's copy of the picture without the marks
// covers them. SIGXFSZ is ignored, so a write past the limit of a file's
// size fails as a write (EFBIG) instead of ending the program.
#pragma once

#include <vector>

namespace machine {

// Installs the noting handler for every end signal and ignores SIGXFSZ (the
// interactive program calls it first thing, before the window library could
// install its own); a signal ignored at the start (nohup) stays ignored.
void catch_end_signals();
// The end signals, in the order they are installed.
std::vector<int> end_signals();
// The first of the signals that arrived since then; 0 for none.
int pending_end_signal();
// Tests: forget the signal noted.
void forget_end_signal();
// The exit status a shell shows for a program that the signal ended.
constexpr int signal_exit_status(int signal) {
    return 128 + signal;
}
// Ends the process by the signal's own default action, so its parent (a shell
// running a loop, for one) sees it ended by that signal; _exit with
// signal_exit_status should the signal not end it. No core file is written
// for a signal whose default writes one (SIGQUIT, SIGXCPU): the program
// ended normally, there is nothing to see in one.
[[noreturn]] void end_by_signal(int signal);

}  // namespace machine
