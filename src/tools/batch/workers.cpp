#include "tools/batch/workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "picture/file_access.h"
#include "picture/picture.h"
#include "tools/batch/batch_options.h"

namespace batch {

namespace {

constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int tick_ms = 100;

volatile std::sig_atomic_t stop_signal = 0;

void note_stop(int signal) {
    stop_signal = signal;
}

// A worker ended by a signal takes the temporary it was writing with it.
void end_worker(int signal) {
    picture::remove_unfinished_temporary();
    // _exit runs no exit handlers and flushes no stdio buffers, which are copies of the parent's.
    // The status follows the shell's custom: SIGTERM, 15, gives 143.
    _exit(128 + signal);
}

// The stop signals this process handles: a signal ignored when the program
// started (a background job of a shell, nohup) stays ignored.
std::vector<int> handled_signals() {
    std::vector<int> handled;
    for (int signal : stop_signals) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        if (current.sa_handler != SIG_IGN) handled.push_back(signal);
    }
    return handled;
}

void handle(const std::vector<int>& signals, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int signal : signals)
        sigaction(signal, &action, nullptr);
}

// Each record: the item and the length of its reason, then the reason.
struct RecordHead {
    uint64_t item;
    uint64_t reason_bytes;
};

bool write_all(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool send_result(int fd, size_t item, const std::string& reason) {
    const RecordHead head{item, reason.size()};
    return write_all(fd, reinterpret_cast<const char*>(&head), sizeof head) &&
           write_all(fd, reason.data(), reason.size());
}

// What the workers and this process share: the next item to take, and how
// many were done.
struct SharedCounts {
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
};

[[noreturn]] void work(const WorkerTasks& tasks, SharedCounts& counts, int fd) {
    try {
        for (size_t item = counts.next.fetch_add(1); item < tasks.count;
             item = counts.next.fetch_add(1)) {
            const std::string reason = tasks.run(item);
            if (reason.empty()) {
                counts.done.fetch_add(1);
            } else if (!send_result(fd, item, reason)) {
                _exit(1);
            }
        }
    } catch (...) {
        // Nothing may unwind past here, or the child would go on running the parent's code. The
        // item it had claimed goes unanswered and is counted as such.
        _exit(1);
    }
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string received;
};

// The records complete in `worker.received`, handed on and dropped.
size_t take_records(Worker& worker, const WorkerTasks& tasks) {
    size_t taken = 0;
    size_t at = 0;
    RecordHead head{};
    while (worker.received.size() - at >= sizeof head) {
        std::memcpy(&head, worker.received.data() + at, sizeof head);
        if (worker.received.size() - at - sizeof head < head.reason_bytes) break;
        tasks.on_failure(head.item, worker.received.substr(at + sizeof head, head.reason_bytes));
        at += sizeof head + head.reason_bytes;
        ++taken;
    }
    worker.received.erase(0, at);
    return taken;
}

class SharedMemory {
  public:
    SharedMemory() {
        void* memory = mmap(nullptr, sizeof(SharedCounts), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::bad_alloc();
        counts_ = new (memory) SharedCounts;
    }
    ~SharedMemory() { munmap(counts_, sizeof *counts_); }
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;
    SharedCounts& operator*() { return *counts_; }

  private:
    SharedCounts* counts_ = nullptr;
};

class WorkerPool {
  public:
    explicit WorkerPool(const WorkerTasks& tasks) : tasks_(tasks) {}
    ~WorkerPool() {
        for (Worker& worker : workers_) {
            if (worker.fd >= 0) close(worker.fd);
        }
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Forks the workers with the stop signals blocked, so that each one
    // installs its own handlers before it can be stopped.
    void start(const std::vector<int>& signals, const sigset_t& unblocked) {
        const pid_t parent = getpid();
        std::fflush(nullptr);
        const int jobs = static_cast<int>(std::min<size_t>(tasks_.count, tasks_.jobs));
        for (int n = 0; n < jobs; ++n) {
            int ends[2];
            if (pipe2(ends, O_CLOEXEC) != 0) break;
            const pid_t pid = fork();
            if (pid == 0) {
                close(ends[0]);
                for (Worker& other : workers_)
                    close(other.fd);
                handle(signals, end_worker);
                prctl(PR_SET_PDEATHSIG, SIGTERM);
                if (getppid() != parent) _exit(1);
                sigprocmask(SIG_SETMASK, &unblocked, nullptr);
                work(tasks_, *shared_, ends[1]);
            }
            close(ends[1]);
            if (pid < 0) {
                close(ends[0]);
                break;
            }
            workers_.push_back({pid, ends[0], {}});
        }
        if (workers_.empty()) {
            throw Failure(exit_file, std::string("cannot start a worker: ") + std::strerror(errno));
        }
    }

    // Takes the failures until every worker has closed its pipe; a stop
    // signal is passed on to the workers still running. The items answered:
    // done, or failed with their reason.
    size_t collect(const sigset_t& unblocked) {
        size_t failed = 0;
        bool passed_on = false;
        std::vector<pollfd> polled;
        while (open_pipes(polled) > 0) {
            const timespec tick{0, tick_ms * 1000000L};
            const int ready = ppoll(polled.data(), polled.size(), &tick, &unblocked);
            if (stop_signal != 0 && !passed_on) {
                for (Worker& worker : workers_)
                    kill(worker.pid, stop_signal);
                passed_on = true;
            }
            if (ready > 0) failed += read_ready(polled);
            if (tasks_.on_tick) tasks_.on_tick((*shared_).done.load());
        }
        for (Worker& worker : workers_)
            waitpid(worker.pid, nullptr, 0);
        const size_t done = (*shared_).done.load();
        if (tasks_.on_tick) tasks_.on_tick(done);
        return done + failed;
    }

  private:
    size_t open_pipes(std::vector<pollfd>& polled) {
        polled.clear();
        for (Worker& worker : workers_) {
            if (worker.fd >= 0) polled.push_back({worker.fd, POLLIN, 0});
        }
        return polled.size();
    }

    size_t read_ready(const std::vector<pollfd>& polled) {
        size_t failed = 0;
        for (const pollfd& ready : polled) {
            if (ready.revents == 0) continue;
            Worker& worker = *std::find_if(workers_.begin(), workers_.end(),
                                           [&](const Worker& w) { return w.fd == ready.fd; });
            char bytes[4096];
            const ssize_t got = read(worker.fd, bytes, sizeof bytes);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                close(worker.fd);
                worker.fd = -1;
                continue;
            }
            worker.received.append(bytes, static_cast<size_t>(got));
            failed += take_records(worker, tasks_);
        }
        return failed;
    }

    const WorkerTasks& tasks_;
    SharedMemory shared_;
    std::vector<Worker> workers_;
};

}  // namespace

int usable_cores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
    return std::max(1, CPU_COUNT(&cores));
}

WorkersEnd run_in_workers(const WorkerTasks& tasks) {
    WorkersEnd end;
    // With no items no worker would be started, which start treats as a failure.
    if (tasks.count == 0) return end;
    const std::vector<int> signals = handled_signals();
    sigset_t blocked;
    sigset_t unblocked;
    sigemptyset(&blocked);
    for (int signal : signals)
        sigaddset(&blocked, signal);
    sigprocmask(SIG_BLOCK, &blocked, &unblocked);
    stop_signal = 0;
    handle(signals, note_stop);

    size_t answered = 0;
    {
        WorkerPool pool(tasks);
        try {
            pool.start(signals, unblocked);
        } catch (...) {
            handle(signals, SIG_DFL);
            sigprocmask(SIG_SETMASK, &unblocked, nullptr);
            throw;
        }
        answered = pool.collect(unblocked);
    }
    end.signal = stop_signal;
    end.unanswered = tasks.count - answered;
    if (end.signal == 0) {
        // A stop signal that came after the last wait is still pending here; with the default
        // action back first, unblocking it ends the process.
        handle(signals, SIG_DFL);
        sigprocmask(SIG_SETMASK, &unblocked, nullptr);
    }
    return end;
}

void end_by_signal(int signal) {
    // Ending by a signal does not flush the buffers by itself.
    std::fflush(nullptr);
    handle({signal}, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // Reached only if the signal did not end the process.
    _exit(128 + signal);
}

}  // namespace batch
