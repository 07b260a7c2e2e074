// One program at a time on a machine state. The interactive program holds
// the state directory for its whole life: an exclusive flock on the
// directory, which the kernel releases when the process ends however it
// ends, and beside it a POSIX read lock on the same directory, which is how
// another process learns its pid. A program that changes the state briefly
// (pc98vm) takes the flock shared, so such programs run side by side, and is
// refused while a session holds it; one that only looks takes nothing.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

namespace machine {

enum class StateUse : uint8_t {
    session,  // maps the state for the program's life (smooth98)
    change,   // changes it and ends (pc98vm import, clear, palette ...)
    look,     // only reads it: takes no lock, writes and creates nothing
};

class StateDirectoryLock {
  public:
    // Takes the lock `use` needs on `directory` (which exists). Throws
    // MachineError "machine state in use by smooth98 (pid N)" while a
    // session holds it, and for a directory it cannot open.
    static std::unique_ptr<StateDirectoryLock> take(const std::string& directory, StateUse use);
    ~StateDirectoryLock();
    StateDirectoryLock(const StateDirectoryLock&) = delete;
    StateDirectoryLock& operator=(const StateDirectoryLock&) = delete;

  private:
    explicit StateDirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

// The pid of the session holding `directory`; 0 when none does.
pid_t state_session_pid(const std::string& directory);
// "machine state in use by smooth98 (pid N)".
std::string state_in_use_message(pid_t session);

}  // namespace machine
