#include "machine/end_signals.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace machine {

namespace {

// The asynchronous signals whose default ends the process, apart from the
// real-time ones (SIGRTMIN..SIGRTMAX, which are not constants).
constexpr int named_end_signals[] = {
    SIGTERM,   SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
    SIGPIPE,   SIGVTALRM, SIGPROF, SIGIO,   SIGXCPU, SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

volatile sig_atomic_t noted_signal = 0;

// Only the first one counts: a second Ctrl-C while the first is being handled
// must not change the status the program ends with.
void note_signal(int signal) {
    if (noted_signal == 0) noted_signal = signal;
}

bool ignored_now(int signal) {
    struct sigaction before {};
    sigaction(signal, nullptr, &before);
    return before.sa_handler == SIG_IGN;
}

bool dumps_core(int signal) {
    return signal == SIGQUIT || signal == SIGXCPU;
}

}  // namespace

std::vector<int> end_signals() {
    std::vector<int> signals(std::begin(named_end_signals), std::end(named_end_signals));
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        signals.push_back(signal);
    return signals;
}

// A signal the program was started with ignored (nohup, a background job of
// a shell without job control) stays ignored.
void catch_end_signals() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : end_signals()) {
        if (!ignored_now(signal)) sigaction(signal, &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

int pending_end_signal() {
    return noted_signal;
}

void forget_end_signal() {
    noted_signal = 0;
}

void end_by_signal(int signal) {
    if (dumps_core(signal)) {
        const struct rlimit no_core {};
        setrlimit(RLIMIT_CORE, &no_core);
    }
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
