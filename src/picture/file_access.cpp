#include "picture/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "picture/png_format.h"

namespace picture {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int most_links_followed = 40;

std::string failure(const std::string& path, const char* why) {
    return path + ": " + why;
}

std::string system_failure(const std::string& path) {
    return failure(path, std::strerror(errno));
}

// The reason a file that is not a regular one is refused.
const char* not_regular(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

// Opens an existing regular file with `flags` (O_RDONLY or O_WRONLY). A look
// at the path first keeps devices from being opened at all; the open itself
// does not wait, and what it opened is checked again, then made blocking.
int open_regular(const std::string& path, int flags, std::string& error) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        error = failure(path, not_regular(status.st_mode));
        return -1;
    }
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = system_failure(path);
        return -1;
    }
    if (fstat(fd, &status) != 0) {
        error = system_failure(path);
        close(fd);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        error = failure(path, not_regular(status.st_mode));
        close(fd);
        return -1;
    }
    const int status_flags = fcntl(fd, F_GETFL);
    if (status_flags < 0 || fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
        error = system_failure(path);
        close(fd);
        return -1;
    }
    return fd;
}

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links at `path` ends at; `path` itself when
// it is no link. The end may not exist yet (a link to a file to be made).
bool follow_links(const std::string& path, std::string& target, std::string& error) {
    target = path;
    for (int followed = 0; followed <= most_links_followed; ++followed) {
        struct stat status {};
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        std::string link(static_cast<size_t>(status.st_size) + 1, '\0');
        const ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length < 0) {
            error = system_failure(path);
            return false;
        }
        link.resize(static_cast<size_t>(length));
        target = !link.empty() && link[0] == '/' ? link : directory_of(target) + "/" + link;
    }
    errno = ELOOP;
    error = system_failure(path);
    return false;
}

// What is at the target of a write, and whether it may be written.
struct Target {
    std::string path;  // the end of the links
    bool exists = false;
    struct stat status {};
};

bool examine_target(const std::string& path, Target& target, std::string& error) {
    if (!follow_links(path, target.path, error)) return false;
    if (lstat(target.path.c_str(), &target.status) != 0) {
        if (errno == ENOENT) return true;
        error = system_failure(path);
        return false;
    }
    target.exists = true;
    if (!S_ISREG(target.status.st_mode)) {
        error = failure(path, not_regular(target.status.st_mode));
        return false;
    }
    // A file without any write permission is read-only also for a process
    // that the system would let write it.
    if ((target.status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error = failure(path, "is read-only");
        return false;
    }
    if (faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
        error = system_failure(path);
        return false;
    }
    return true;
}

// The temporary replace_file is writing, for a signal handler to remove: the
// name is complete before the flag is raised, and the flag is lowered before
// the name changes.
char unfinished_path[4096];
volatile std::sig_atomic_t has_unfinished = 0;

void forget_unfinished() {
    has_unfinished = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

// A path too long for the buffer is too long to open too.
void note_unfinished(const std::string& temporary) {
    if (temporary.size() >= sizeof unfinished_path) return;
    std::memcpy(unfinished_path, temporary.c_str(), temporary.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    has_unfinished = 1;
}

// A new file beside the target, open for writing and reading back.
std::FILE* create_beside(const Target& target, std::string& temporary) {
    const std::string stem = target.path + ".new-" + std::to_string(getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
        const int fd =
            ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::FILE* file = fdopen(fd, "w+b");
            if (!file) close(fd);
            return file;
        }
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

bool write_all(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The finished contents of `file` copied over the target's own bytes, which
// keeps every hard link to it.
bool copy_in_place(std::FILE* file, const Target& target, const std::string& path,
                   std::string& error) {
    const int out = open_regular(target.path, O_WRONLY, error);
    if (out < 0) return false;
    const int in = fileno(file);
    bool copied = lseek(in, 0, SEEK_SET) == 0;
    off_t size = 0;
    uint8_t chunk[1 << 16];
    for (ssize_t got = 0; copied && (got = ::read(in, chunk, sizeof chunk)) != 0;) {
        copied = got > 0 && write_all(out, chunk, static_cast<size_t>(got));
        size += got;
    }
    copied = copied && ftruncate(out, size) == 0;
    if (!copied) error = system_failure(path);
    if (close(out) != 0 && copied) {
        copied = false;
        error = system_failure(path);
    }
    return copied;
}

// The new file takes the target's owner (where the process may set it) and
// its mode; the owner first, since a change of owner clears set-id bits.
void keep_owner_and_mode(std::FILE* file, const Target& target) {
    const int fd = fileno(file);
    const struct stat& old = target.status;
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
        // A file the process may not give away stays its own, in the
        // target's group where it may set that.
        const bool kept = fchown(fd, old.st_uid, old.st_gid) == 0 ||
                          fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
        (void)kept;
    }
    fchmod(fd, old.st_mode & 07777);
}

// create_beside with the temporary noted before any signal can end the
// process, so that no signal leaves it behind unnoticed.
std::FILE* create_noted(const Target& target, std::string& temporary) {
    sigset_t every;
    sigset_t before;
    sigfillset(&every);
    sigprocmask(SIG_BLOCK, &every, &before);
    std::FILE* file = create_beside(target, temporary);
    if (file) note_unfinished(temporary);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return file;
}

// A new target written as a file without a name in the target's directory,
// given its name once it is whole and closed: nothing half written ever has
// a name, and the directory changes once. False where the system cannot
// (no such files on that file system, no /proc) or the target has come to
// exist meanwhile, with nothing left behind; else true, with `written` and
// the reason of a failure as the write gave them.
bool write_unnamed(const std::string& path, const Target& target,
                   const std::function<bool(std::FILE*, std::string& error)>& write, bool& written,
                   std::string& error) {
    written = false;
    const int fd = ::open(directory_of(target.path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // A second descriptor names the file after the stream is closed.
    const int name_fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    std::FILE* file = name_fd >= 0 ? fdopen(fd, "w+b") : nullptr;
    if (!file) {
        close(fd);
        if (name_fd >= 0) close(name_fd);
        return false;
    }
    error.clear();
    bool whole = write(file, error) && std::fflush(file) == 0;
    if (!whole && error.empty()) error = system_failure(path);
    if (std::fclose(file) != 0 && whole) {
        whole = false;
        error = system_failure(path);
    }
    if (whole) {
        const std::string unnamed = "/proc/self/fd/" + std::to_string(name_fd);
        written = linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, target.path.c_str(),
                         AT_SYMLINK_FOLLOW) == 0;
    }
    close(name_fd);
    return written || !whole;
}

}  // namespace

void remove_unfinished_temporary() {
    if (has_unfinished) unlink(unfinished_path);
}

std::FILE* open_for_reading(const std::string& path, std::string& error) {
    const int fd = open_regular(path, O_RDONLY, error);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        error = system_failure(path);
        close(fd);
    }
    return file;
}

bool read_file(const std::string& path, size_t most_bytes, std::vector<uint8_t>& bytes,
               std::string& error) {
    std::FILE* file = open_for_reading(path, error);
    if (!file) return false;
    // The buffer grows with what is read, so a large limit costs nothing for
    // a small file.
    constexpr size_t chunk_bytes = 1 << 16;
    bytes.clear();
    while (bytes.size() < most_bytes) {
        const size_t at = bytes.size();
        const size_t wanted = std::min(chunk_bytes, most_bytes - at);
        bytes.resize(at + wanted);
        const size_t got = std::fread(bytes.data() + at, 1, wanted, file);
        bytes.resize(at + got);
        if (got < wanted) break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) error = failure(path, "read error");
    return !failed;
}

bool starts_as_png(const std::string& path) {
    std::vector<uint8_t> start;
    std::string error;
    return read_file(path, sizeof png_signature, start, error) &&
           start.size() == sizeof png_signature &&
           std::memcmp(start.data(), png_signature, sizeof png_signature) == 0;
}

bool replace_file(const std::string& path,
                  const std::function<bool(std::FILE*, std::string& error)>& write,
                  std::string& error) {
    Target target;
    if (!examine_target(path, target, error)) return false;
    bool written = false;
    if (!target.exists) {
        if (write_unnamed(path, target, write, written, error)) return written;
        if (!examine_target(path, target, error)) return false;
    }
    std::string temporary;
    std::FILE* file = create_noted(target, temporary);
    if (!file) {
        error = system_failure(path);
        return false;
    }
    error.clear();
    written = write(file, error) && std::fflush(file) == 0;
    if (!written && error.empty()) error = system_failure(path);
    const bool in_place = target.exists && target.status.st_nlink > 1;
    if (written && in_place) written = copy_in_place(file, target, path, error);
    if (written && !in_place && target.exists) keep_owner_and_mode(file, target);
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = system_failure(path);
    }
    if (written && !in_place && std::rename(temporary.c_str(), target.path.c_str()) != 0) {
        written = false;
        error = system_failure(path);
    }
    if (!written || in_place) std::remove(temporary.c_str());
    forget_unfinished();
    return written;
}

bool write_file_replacing(const std::string& path, const uint8_t* bytes, size_t size,
                          std::string& error) {
    return replace_file(
        path,
        [&](std::FILE* file, std::string&) { return std::fwrite(bytes, 1, size, file) == size; },
        error);
}

}  // namespace picture
