#include "machine/state_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "machine/machine.h"

namespace machine {

namespace {

// A short change holds the shared lock for a moment; a session that starts
// meanwhile waits this long for it, and a change that finds a session just
// starting waits as long for its pid to show.
constexpr auto longest_wait = std::chrono::seconds(5);
constexpr auto retry_interval = std::chrono::milliseconds(10);

int open_directory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw MachineError("cannot open state directory " + directory + ": " +
                           std::strerror(errno));
    }
    return fd;
}

// The pid of the process holding the POSIX read lock on `fd`'s directory; 0: none.
pid_t session_pid(int fd) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type == F_UNLCK) return 0;
    return probe.l_pid;
}

void publish_session_pid(int fd) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    fcntl(fd, F_SETLK, &lock);
}

// Tries the flock until it is taken (true), a session is seen to hold it, or
// the wait is over (false).
bool take_flock(int fd, int operation, pid_t& session) {
    const auto give_up = std::chrono::steady_clock::now() + longest_wait;
    for (;;) {
        if (flock(fd, operation | LOCK_NB) == 0) return true;
        session = session_pid(fd);
        if (session != 0 || std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(retry_interval);
    }
}

}  // namespace

std::string state_in_use_message(pid_t session) {
    return "machine state in use by smooth98 (pid " + std::to_string(session) + ")";
}

std::unique_ptr<StateDirectoryLock> StateDirectoryLock::take(const std::string& directory,
                                                             StateUse use) {
    if (use == StateUse::look) return nullptr;
    const int fd = open_directory(directory);
    pid_t session = 0;
    const bool taken = take_flock(fd, use == StateUse::session ? LOCK_EX : LOCK_SH, session);
    if (!taken) {
        close(fd);
        throw MachineError(session != 0 ? state_in_use_message(session)
                                        : "machine state in use by another program");
    }
    if (use == StateUse::session) publish_session_pid(fd);
    return std::unique_ptr<StateDirectoryLock>(new StateDirectoryLock(fd));
}

StateDirectoryLock::~StateDirectoryLock() {
    close(fd_);
}

pid_t state_session_pid(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const pid_t session = session_pid(fd);
    close(fd);
    return session;
}

}  // namespace machine
