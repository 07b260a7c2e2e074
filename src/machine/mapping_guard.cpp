#include "machine/mapping_guard.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace machine {

namespace {

// Everything the handler reads is made before the mapping is guarded: it
// only compares addresses, writes the ready message and ends.
struct Guarded {
    const uint8_t* start = nullptr;
    size_t size = 0;
    char message[512] = {};
    size_t length = 0;
};

// Three state files per machine; a test may hold two machines' stores.
constexpr int most_guarded = 8;
Guarded guarded[most_guarded];
struct sigaction previous_action {};
bool installed = false;

void on_bus_error(int, siginfo_t* info, void*) {
    const auto* address = static_cast<const uint8_t*>(info->si_addr);
    for (const Guarded& g : guarded) {
        if (g.start != nullptr && address >= g.start && address < g.start + g.size) {
            const ssize_t written = write(STDERR_FILENO, g.message, g.length);
            (void)written;
            _exit(1);
        }
    }
    // Not a state file: the fault is handled as it was before; returning
    // repeats the access that raised it.
    sigaction(SIGBUS, &previous_action, nullptr);
}

void install_handler() {
    if (installed) return;
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    installed = sigaction(SIGBUS, &action, &previous_action) == 0;
}

}  // namespace

void guard_mapping(const void* start, size_t size, const std::string& path) {
    install_handler();
    for (Guarded& g : guarded) {
        if (g.start != nullptr) continue;
        const int length =
            std::snprintf(g.message, sizeof g.message,
                          "%s: state file %s became shorter while in use; the program ends "
                          "(pc98vm clear --force makes a new one)\n",
                          program_invocation_short_name, path.c_str());
        g.length = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof g.message - 1);
        g.size = size;
        g.start = static_cast<const uint8_t*>(start);
        return;
    }
}

void unguard_mapping(const void* start) {
    for (Guarded& g : guarded) {
        if (g.start == start) g.start = nullptr;
    }
}

}  // namespace machine
