#include "machine/end_signals.h"

#include <signal.h>
#include <unistd.h>

namespace machine {

namespace {

constexpr int end_signals[] = {SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t noted_signal = 0;

// Only the first one counts: a second Ctrl-C while the first is being handled
// must not change the status the program ends with.
void note_signal(int signal) {
    if (noted_signal == 0) noted_signal = signal;
}

}  // namespace

// A signal the program was started with ignored (nohup, a background job of
// a shell without job control) stays ignored.
void catch_end_signals() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : end_signals) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        if (before.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

int pending_end_signal() {
    return noted_signal;
}

void forget_end_signal() {
    noted_signal = 0;
}

void end_by_signal(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(signal_exit_status(signal));
}

}  // namespace machine
