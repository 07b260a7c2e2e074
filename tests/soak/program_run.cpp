/*
 * Runs one child process to its end and reports how it ended. The child starts with a freshly
 * built environment, its error stream in a file and the other two on /dev/null. The parent then
 * polls instead of blocking, because it has to watch for three things at once: the child's exit,
 * the marker file that calls for the signal, and the deadline. Both ways out of that loop wait for
 * the child before returning.
 */
#include "soak/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace soak {

namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// What the child sees: PATH and HOME and the locale of the soak, the run's
// own variables, and nothing else of the soak's environment.
std::vector<std::string> child_environment(const Run& run) {
    std::vector<std::string> environment = {"LC_ALL=C"};
    for (const char* name : {"PATH", "HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    }
    environment.insert(environment.end(), run.environment.begin(), run.environment.end());
    return environment;
}

// The numbering a shell uses: a program ended by SIGTERM (15) gives 143, which is what the session
// plans expect of the signal routes.
int status_of(int wait_status) {
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
    return -1;
}

}  // namespace

Outcome run_program(const Run& run) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, run.error_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added, so a relative error_file is opened from the soak's
    // directory, before the change to run.directory.
    posix_spawn_file_actions_addchdir_np(&actions, run.directory.c_str());
    // The end signals as a program started from a terminal gets them, not
    // ignored as a background job of a shell may have them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGTERM, SIGHUP, SIGINT, SIGPIPE})
        sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // argv and envp hold bare pointers into these strings, so the vector must stay alive and
    // unchanged until posix_spawn returns.
    std::vector<std::string> environment = child_environment(run);
    std::vector<char*> argv, envp;
    for (const std::string& a : run.arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    Outcome outcome;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return outcome;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(run.seconds);
    // With no signal to send this starts out true, so the marker is never looked for and no_marker
    // stays false.
    bool signalled = run.signal == 0;
    int wait_status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &wait_status, WNOHANG);
        if (done == pid) break;
        // A marker left by an earlier run would bring the signal at once; the caller has to remove
        // it first.
        if (!signalled && exists(run.marker)) {
            kill(pid, run.signal);
            signalled = true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            outcome.timed_out = true;
            outcome.no_marker = !signalled;
            kill(pid, SIGKILL);
            // SIGKILL cannot be caught, so this wait is short; the status is left at -1.
            waitpid(pid, &wait_status, 0);
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(signalled ? 2 : 5));
    }
    outcome.status = status_of(wait_status);
    outcome.no_marker = !signalled;
    return outcome;
}

}  // namespace soak
