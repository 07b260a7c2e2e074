#include "picture/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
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
int open_regular(const std::string& path, int flags, struct stat& status, std::string& error) {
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
    // The flags the file was opened with, without O_NONBLOCK.
    if (fcntl(fd, F_SETFL, flags) != 0) {
        error = system_failure(path);
        close(fd);
        return -1;
    }
    return fd;
}

int open_regular(const std::string& path, int flags, std::string& error) {
    struct stat status {};
    return open_regular(path, flags, status, error);
}

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What is at the target of a write, and whether it may be written.
struct Target {
    std::string path;  // the end of the links
    bool exists = false;
    struct stat status {};
};

// The file a chain of symbolic links at `path` ends at, into target.path;
// `path` itself when it is no link. The end may not exist yet (a link to a
// file to be made). `looked` is 0 with the end's status in target.status,
// else the errno of the look at it.
bool follow_links(const std::string& path, Target& target, int& looked, std::string& error) {
    target.path = path;
    for (int followed = 0; followed <= most_links_followed; ++followed) {
        struct stat& status = target.status;
        looked = lstat(target.path.c_str(), &status) == 0 ? 0 : errno;
        if (looked != 0 || !S_ISLNK(status.st_mode)) return true;
        std::string link(static_cast<size_t>(status.st_size) + 1, '\0');
        const ssize_t length = readlink(target.path.c_str(), link.data(), link.size());
        if (length < 0) {
            error = system_failure(path);
            return false;
        }
        link.resize(static_cast<size_t>(length));
        target.path =
            !link.empty() && link[0] == '/' ? link : directory_of(target.path) + "/" + link;
    }
    errno = ELOOP;
    error = system_failure(path);
    return false;
}

bool examine_target(const std::string& path, Target& target, std::string& error) {
    int looked = 0;
    if (!follow_links(path, target, looked, error)) return false;
    if (looked != 0) {
        target.status = {};
        if (looked == ENOENT) return true;
        errno = looked;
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

// A file without a name (opened O_TMPFILE) given `name`: through its
// descriptor where the system lets its opener do so, else through its name
// under /proc. False with errno.
bool give_name(int fd, const std::string& name) {
    if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// A file beside the target under a name of its own, open for writing: a new
// one, or `unnamed` (a file without a name, already written) given that
// name. -1 with errno when the folder takes no new file.
int create_beside(const Target& target, int unnamed, std::string& temporary) {
    const std::string stem = target.path + ".new-" + std::to_string(getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
        const int fd = unnamed >= 0
                           ? (give_name(unnamed, temporary) ? unnamed : -1)
                           : ::open(temporary.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool write_all(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The bytes a target is to hold, wherever they were made.
struct Contents {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
};

// What a writer made in memory, freed with it.
struct Gathered {
    Gathered() = default;
    Gathered(const Gathered&) = delete;
    Gathered& operator=(const Gathered&) = delete;
    ~Gathered() { std::free(buffer); }
    Contents contents() const { return {reinterpret_cast<const uint8_t*>(buffer), size}; }

    char* buffer = nullptr;
    size_t size = 0;
};

// The whole contents, gathered in memory by `write` before any file is made:
// nothing on disk is touched by a writer that gives up, and every way of
// putting the contents in place knows their size before it starts.
bool gather(const std::function<bool(std::FILE*, std::string& error)>& write,
            const std::string& path, Gathered& gathered, std::string& error) {
    std::FILE* stream = open_memstream(&gathered.buffer, &gathered.size);
    if (!stream) {
        error = system_failure(path);
        return false;
    }
    error.clear();
    bool made = write(stream, error);
    if (std::fclose(stream) != 0) made = false;
    if (!made && error.empty()) error = system_failure(path);
    return made;
}

// The target's own bytes replaced by `contents`, which keeps every hard link
// to it, its owner and its mode. The space for the new contents is taken
// first: where it cannot be had (a full disk, a file-size limit), the target
// is left with its old contents and size.
bool write_in_place(const Contents& contents, const Target& target, const std::string& path,
                    std::string& error) {
    const int fd = open_regular(target.path, O_WRONLY, error);
    if (fd < 0) return false;
    struct stat before {};
    bool written = fstat(fd, &before) == 0;
    const auto size = static_cast<off_t>(contents.size);
    if (written && size > 0) {
        const int reserved = posix_fallocate(fd, 0, size);
        if (reserved != 0) {
            // A reservation that failed part way may have made the file longer.
            const bool shortened = ftruncate(fd, before.st_size) == 0;
            (void)shortened;
            errno = reserved;
            written = false;
        }
    }
    written = written && write_all(fd, contents.bytes, contents.size) && ftruncate(fd, size) == 0;
    if (!written) error = system_failure(path);
    if (close(fd) != 0 && written) {
        written = false;
        error = system_failure(path);
    }
    return written;
}

// The new file takes the target's owner and mode; the owner first, since a
// change of owner clears set-id bits. False when the owner cannot be kept (a
// file of another user, which a process without the right to give files away
// may write but not make): the file is then written in place instead.
bool keep_owner_and_mode(int fd, const Target& target) {
    const struct stat& old = target.status;
    if ((old.st_uid != geteuid() || old.st_gid != getegid()) &&
        fchown(fd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    return fchmod(fd, old.st_mode & 07777) == 0;
}

// The temporary beside the target, noted before any signal can end the
// process, so that no signal leaves it behind unnoticed.
int create_noted(const Target& target, int unnamed, std::string& temporary) {
    sigset_t every;
    sigset_t before;
    sigfillset(&every);
    sigprocmask(SIG_BLOCK, &every, &before);
    const int fd = create_beside(target, unnamed, temporary);
    const int created_errno = errno;
    if (fd >= 0) note_unfinished(temporary);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = created_errno;
    return fd;
}

void remove_noted(const std::string& temporary) {
    unlink(temporary.c_str());
    forget_unfinished();
}

enum class Beside : uint8_t { written, failed, not_possible };

// `contents` written beside the target and renamed over it: a failure
// leaves the target as it was and nothing beside it. not_possible where the
// folder takes no new file or the new file could not keep the target's
// owner, with nothing left behind. `unnamed`, when not -1, is a file without
// a name in the target's folder that already holds the contents: it is the
// new file, and is closed here.
Beside write_beside(const Contents& contents, const Target& target, int unnamed,
                    const std::string& path, std::string& error) {
    std::string temporary;
    const int fd = create_noted(target, unnamed, temporary);
    if (fd < 0) {
        if (unnamed >= 0) close(unnamed);
        if (target.exists && (errno == EACCES || errno == EPERM)) return Beside::not_possible;
        error = system_failure(path);
        return Beside::failed;
    }
    if (target.exists && !keep_owner_and_mode(fd, target)) {
        close(fd);
        remove_noted(temporary);
        return Beside::not_possible;
    }
    bool written = fd == unnamed || write_all(fd, contents.bytes, contents.size);
    if (!written) error = system_failure(path);
    if (close(fd) != 0 && written) {
        written = false;
        error = system_failure(path);
    }
    if (written && std::rename(temporary.c_str(), target.path.c_str()) != 0) {
        written = false;
        error = system_failure(path);
    }
    if (written) {
        forget_unfinished();
    } else {
        remove_noted(temporary);
    }
    return written ? Beside::written : Beside::failed;
}

// A new target written as a file without a name in the target's directory,
// given its name once it is whole: nothing half written ever has a name, and
// the directory changes once. False where the system cannot (no such files
// on that file system, no /proc) or the target exists, with nothing left
// behind; else true, with `written` and the reason of a failure. Where the
// target exists and `kept` is given, the whole file stays open in *kept for
// a rename over the target to use (else *kept is -1).
bool write_unnamed(const Contents& contents, const Target& target, const std::string& path,
                   bool& written, std::string& error, int* kept = nullptr) {
    written = false;
    if (kept) *kept = -1;
    const int fd =
        ::open(directory_of(target.path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool whole = write_all(fd, contents.bytes, contents.size);
    if (!whole) error = system_failure(path);
    written = whole && give_name(fd, target.path);
    if (kept && whole && !written && errno == EEXIST) {
        *kept = fd;
        return false;
    }
    close(fd);
    return written || !whole;
}

// Where the contents go: a new file by name once whole, an existing one
// replaced by a rename, and a file with several names (or one that cannot
// be replaced by a rename) written in place after its space is taken. The
// new file is tried first, before the target is looked at: a look at a name
// that is not there waits for every file being given a name in that folder
// meanwhile, as the workers of many pictures writing into one folder do.
bool put_contents(const Contents& contents, const std::string& path, std::string& error) {
    Target target;
    target.path = path;
    bool written = false;
    int unnamed = -1;
    if (write_unnamed(contents, target, path, written, error, &unnamed)) return written;
    const bool examined = examine_target(path, target, error);
    // The whole unnamed file serves a rename over a file of one name in the
    // folder it was made in.
    if (unnamed >= 0 && !(examined && target.exists && target.status.st_nlink == 1 &&
                          directory_of(target.path) == directory_of(path))) {
        close(unnamed);
        unnamed = -1;
    }
    if (!examined) return false;
    // A link to a file to be made: the new file where the link leads.
    if (!target.exists && target.path != path &&
        write_unnamed(contents, target, path, written, error)) {
        return written;
    }
    if (target.exists && target.status.st_nlink > 1) {
        return write_in_place(contents, target, path, error);
    }
    switch (write_beside(contents, target, unnamed, path, error)) {
        case Beside::written:
            return true;
        case Beside::failed:
            return false;
        case Beside::not_possible:
            break;
    }
    return write_in_place(contents, target, path, error);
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
    struct stat status {};
    const int fd = open_regular(path, O_RDONLY, status, error);
    if (fd < 0) return false;
    // The first read asks for the size the file has now and one byte more,
    // which finds its end at once: when it gives that size, the file ends
    // there. A file that grows or shrinks meanwhile is read on a chunk at a
    // time to the end a read finds, so a large limit costs nothing for a
    // small file.
    constexpr size_t chunk_bytes = 1 << 16;
    size_t wanted =
        std::min(most_bytes, static_cast<size_t>(std::max<off_t>(status.st_size, 0)) + 1);
    bool failed = false;
    bytes.clear();
    while (bytes.size() < most_bytes) {
        const size_t at = bytes.size();
        wanted = std::min(wanted, most_bytes - at);
        bytes.resize(at + wanted);
        ssize_t got = 0;
        do {
            got = read(fd, bytes.data() + at, wanted);
        } while (got < 0 && errno == EINTR);
        failed = got < 0;
        bytes.resize(at + static_cast<size_t>(std::max<ssize_t>(got, 0)));
        if (got <= 0 || (at == 0 && got == status.st_size && static_cast<size_t>(got) < wanted))
            break;
        wanted = chunk_bytes;
    }
    close(fd);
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
    Gathered gathered;
    return gather(write, path, gathered, error) && put_contents(gathered.contents(), path, error);
}

bool can_replace(const std::string& path, std::string& error) {
    Target target;
    if (!examine_target(path, target, error)) return false;
    if (target.exists) return true;
    if (faccessat(AT_FDCWD, directory_of(target.path).c_str(), W_OK | X_OK, AT_EACCESS) == 0) {
        return true;
    }
    error = system_failure(path);
    return false;
}

bool write_file_replacing(const std::string& path, const uint8_t* bytes, size_t size,
                          std::string& error) {
    return put_contents({bytes, size}, path, error);
}

}  // namespace picture
