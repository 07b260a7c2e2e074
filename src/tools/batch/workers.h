// Work shared out among forked worker processes: each worker is a process of
// its own (a picture that ends its worker ends no other), the workers take
// the next item from a counter in memory they share, count the items done
// there too, and send each failure back through a pipe of their own (so an
// item that succeeds costs no message and no wake-up here).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace batch {

struct WorkerTasks {
    size_t count = 0;
    int jobs = 1;  // workers, at most one an item
    // Runs in a worker: item i done (""), or the one-line reason it failed.
    std::function<std::string(size_t)> run;
    // Run here, as the failures arrive.
    std::function<void(size_t, const std::string&)> on_failure;
    // Run here at least every tenth of a second while the workers run, and
    // once when they have ended, with the number of items done so far.
    std::function<void(size_t)> on_tick;
};

struct WorkersEnd {
    // SIGINT, SIGTERM or SIGHUP that ended the work, or 0. The workers have
    // removed the temporaries they were writing and are gone; the signal
    // stays blocked here until end_by_signal.
    int signal = 0;
    // Items no worker answered for (a worker ended abnormally).
    size_t unanswered = 0;
};

// The number of cores this process may run on.
int usable_cores();

WorkersEnd run_in_workers(const WorkerTasks& tasks);

// Ends this process by `signal` as if it had not been handled, so that the
// shell that started it knows it was interrupted.
[[noreturn]] void end_by_signal(int signal);

}  // namespace batch
