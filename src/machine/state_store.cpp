#include "machine/state_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "machine/clean_picture.h"
#include "machine/dos_memory.h"
#include "machine/machine.h"
#include "machine/mapping_guard.h"
#include "machine/palette_registers.h"
#include "machine/vram.h"

namespace machine {

namespace {

constexpr const char* magic[state_region_count] = {"SM98VRAM", "SM98PALT", "SM98DOSM", "SM98MARK"};

// Reads errno at the time of the call, so nothing that may change it should come between the
// failure and this.
std::string system_reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Lowest byte first whatever the host's byte order: 01020304h is stored as 04 03 02 01.
void put_u32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}
// The top byte is widened to unsigned before its shift; as an int, a byte of 80h or more would be
// shifted into the sign bit.
uint32_t u32_at(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
}

// Bytes 0-7 hold the mark, 8-11 the format version, 12-15 the size of the region without its
// header.
void write_header(uint8_t* file, StateRegion region) {
    std::memcpy(file, magic[static_cast<int>(region)], 8);
    put_u32(file + 8, StateStore::format_version);
    put_u32(file + 12, state_region_bytes(region));
}

// Reads the first 16 bytes unasked, so the caller makes sure they are there: open_one checks the
// file's size first, recreate_damaged_state passes a buffer of its own.
bool header_is_good(const uint8_t* file, StateRegion region) {
    return std::memcmp(file, magic[static_cast<int>(region)], 8) == 0 &&
           u32_at(file + 8) == StateStore::format_version &&
           u32_at(file + 12) == state_region_bytes(region);
}

bool write_all_at_start(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// A state file being made: written whole under no name (or a temporary one,
// where the file system has no nameless files), then linked in.
struct UnlinkedFile {
    int region = 0;
    std::string path;
    int fd = -1;
    std::string temporary;  // empty: nameless
};

void discard(UnlinkedFile& file) {
    if (!file.temporary.empty()) unlink(file.temporary.c_str());
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
}

// The fresh contents of `region` as a whole file under no name; throws, with
// nothing left behind, when it cannot be written.
UnlinkedFile write_unlinked(const std::string& path, StateRegion region) {
    std::vector<uint8_t> image(StateStore::header_bytes + state_region_bytes(region), 0);
    write_header(image.data(), region);
    fresh_over_zero(region, image.data() + StateStore::header_bytes);
    UnlinkedFile file;
    file.path = path;
    file.fd =
        ::open(path.substr(0, path.rfind('/')).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (file.fd < 0) {
        file.temporary = path + ".new-" + std::to_string(getpid());
        file.fd = ::open(file.temporary.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    if (file.fd < 0) throw MachineError(system_reason("cannot create state file", path));
    if (!write_all_at_start(file.fd, image)) {
        const int reason = errno;
        discard(file);
        errno = reason;
        throw MachineError(system_reason("cannot write state file", path));
    }
    return file;
}

// Whether a link() failed because the file system has no hard links.
bool no_hard_links(int error) {
    return error == EMLINK || error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
}

// Gives a made file its name; a file another program linked in meanwhile
// is taken as it is (false).
bool link_in(UnlinkedFile& file) {
    const std::string unnamed = "/proc/self/fd/" + std::to_string(file.fd);
    bool linked = (file.temporary.empty() ? linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD,
                                                   file.path.c_str(), AT_SYMLINK_FOLLOW)
                                          : link(file.temporary.c_str(), file.path.c_str())) == 0;
    if (!linked && !file.temporary.empty() && no_hard_links(errno)) {
        // A file system without hard links (the web page's, in the
        // browser's storage): the temporary file takes the name by a rename,
        // unless a file has it by now.
        struct stat status {};
        if (lstat(file.path.c_str(), &status) == 0) return false;
        linked = std::rename(file.temporary.c_str(), file.path.c_str()) == 0;
        if (linked) file.temporary.clear();
    }
    if (!linked && errno != EEXIST) {
        throw MachineError(system_reason("cannot write state file", file.path));
    }
    return linked;
}

// The missing files of a state are made whole first and linked in only when
// every one of them is, so a full disk or a file-size limit leaves a new
// state either complete or not there at all, never a half-made machine.
// Returns which regions this call made (not one another program linked in
// first).
std::array<bool, state_region_count> create_missing_files(const std::string& directory) {
    std::array<bool, state_region_count> made{};
    std::vector<UnlinkedFile> files;
    std::vector<std::string> linked;
    try {
        for (int i = 0; i < state_region_count; ++i) {
            const auto region = static_cast<StateRegion>(i);
            const std::string path = directory + "/" + state_region_name(region);
            struct stat status {};
            if (lstat(path.c_str(), &status) == 0 || errno != ENOENT) continue;
            files.push_back(write_unlinked(path, region));
            files.back().region = i;
        }
        for (UnlinkedFile& file : files) {
            if (!link_in(file)) continue;
            linked.push_back(file.path);
            made[file.region] = true;
        }
    } catch (const MachineError&) {
        for (const std::string& path : linked)
            unlink(path.c_str());
        for (UnlinkedFile& file : files)
            discard(file);
        throw;
    }
    for (UnlinkedFile& file : files)
        discard(file);
    return made;
}

class MemoryStore : public StateStore {
  public:
    // The regions come zeroed from calloc, which takes large blocks as fresh
    // pages from the system: only the bytes a new machine holds apart from
    // zero are written, and the pages nothing uses are never touched.
    MemoryStore() {
        for (int i = 0; i < state_region_count; ++i) {
            const auto region = static_cast<StateRegion>(i);
            regions_[i].reset(static_cast<uint8_t*>(std::calloc(state_region_bytes(region), 1)));
            if (!regions_[i]) throw std::bad_alloc();
            // Needs the block already stored in regions_, since it finds the region through
            // bytes().
            make_fresh_over_zero(region);
        }
    }
    uint8_t* bytes(StateRegion region) override { return regions_[static_cast<int>(region)].get(); }
    bool created(StateRegion) const override { return true; }

  private:
    // Memory from calloc must go back through free; the default deleter would use delete[].
    struct FreeBytes {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    std::array<std::unique_ptr<uint8_t[], FreeBytes>, state_region_count> regions_;
};

// One mapped state file; fd -1 for a region a look found missing.
struct MappedFile {
    std::string path;
    int fd = -1;
    // Points at the header, not at the region's data; null until the mapping succeeds.
    uint8_t* map = nullptr;
    size_t size = 0;
    bool created = false;
    bool guarded = false;
};

// Gives back the file lock but leaves the descriptor and mapping in `file`, whose owning store
// closes and unmaps them in its destructor.
[[noreturn]] void refuse(MappedFile& file, const std::string& why) {
    if (file.fd >= 0) flock(file.fd, LOCK_UN);
    throw MachineError(why);
}

// A state file opened without waiting, and only if it is a regular file.
int open_state_file(const std::string& path, int flags) {
    // Without O_NONBLOCK, opening a FIFO could hang until another process opened its other end. A
    // failed open returns the negative descriptor with errno intact, so the caller can tell a
    // missing file from other errors.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return fd;
    struct stat status {};
    // Asked of the open descriptor, not the path, so the answer is about the very file that will
    // be used.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        throw MachineError("state file " + path + " is not a regular file");
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

class DirectoryStore : public StateStore {
  public:
    DirectoryStore(const std::string& directory, StateUse use) : directory_(directory), use_(use) {}
    ~DirectoryStore() override {
        for (MappedFile& file : files_) {
            // The guard is withdrawn while the address is still mapped. The directory lock goes
            // last: lock_ is a member, destroyed after this body has run.
            if (file.guarded) unguard_mapping(file.map);
            if (file.map) munmap(file.map, file.size);
            if (file.fd >= 0) close(file.fd);
        }
    }

    void open_all() {
        lock_ = StateDirectoryLock::take(directory_, use_);
        if (use_ != StateUse::look) made_ = create_missing_files(directory_);
        for (int i = 0; i < state_region_count; ++i)
            open_one(static_cast<StateRegion>(i));
    }

    uint8_t* bytes(StateRegion region) override {
        return files_[static_cast<int>(region)].map + header_bytes;
    }
    bool created(StateRegion region) const override {
        return files_[static_cast<int>(region)].created;
    }
    std::string directory() const override { return directory_; }
    std::string path(StateRegion region) const override {
        return files_[static_cast<int>(region)].path;
    }
    void lock(bool exclusive) override {
        for (MappedFile& file : files_) {
            // Waits until the lock is granted. Files are locked in array order, so two stores
            // doing this at once do not wait on each other in a circle. Regions without a file are
            // skipped.
            if (file.fd >= 0) flock(file.fd, exclusive ? LOCK_EX : LOCK_SH);
        }
    }
    void unlock() override {
        for (MappedFile& file : files_) {
            if (file.fd >= 0) flock(file.fd, LOCK_UN);
        }
    }
    void flush() override {
        // A look's mappings are private and have nothing to carry to disk.
        if (use_ == StateUse::look) return;
        for (MappedFile& file : files_)
            msync(file.map, file.size, MS_SYNC);
    }

  private:
    void open_one(StateRegion region) {
        MappedFile& file = files_[static_cast<int>(region)];
        file.path = directory_ + "/" + state_region_name(region);
        file.size = header_bytes + state_region_bytes(region);
        const bool looking = use_ == StateUse::look;
        file.fd = open_state_file(file.path, looking ? O_RDONLY : O_RDWR);
        if (file.fd < 0 && looking && errno == ENOENT) return map_fresh_in_memory(file, region);
        if (file.fd < 0) throw MachineError(system_reason("cannot open state file", file.path));
        flock(file.fd, looking ? LOCK_SH : LOCK_EX);
        struct stat status {};
        fstat(file.fd, &status);
        bool fresh = status.st_size == 0;
        if (fresh && looking) {
            flock(file.fd, LOCK_UN);
            return map_fresh_in_memory(file, region);
        }
        if (!fresh && static_cast<size_t>(status.st_size) != file.size) {
            refuse(file, "state file " + file.path + " has " + std::to_string(status.st_size) +
                             " bytes, expected " + std::to_string(file.size) +
                             " (left as it is; pc98vm clear --force makes a new one)");
        }
        if (!looking) reserve_space(file);
        file.created = made_[static_cast<int>(region)];
        void* map = mmap(nullptr, file.size, PROT_READ | PROT_WRITE,
                         looking ? MAP_PRIVATE : MAP_SHARED, file.fd, 0);
        if (map == MAP_FAILED) refuse(file, system_reason("cannot map state file", file.path));
        file.map = static_cast<uint8_t*>(map);
        guard_mapping(file.map, file.size, file.path);
        file.guarded = true;
        if (fresh) {
            write_header(file.map, region);
            make_fresh(region);
            file.created = true;
        } else if (!header_is_good(file.map, region)) {
            refuse(file, "state file " + file.path + " has a wrong header (not a smooth98 " +
                             state_region_name(region) + " file of version " +
                             std::to_string(format_version) +
                             "; left as it is; pc98vm clear --force makes a new one)");
        }
        flock(file.fd, LOCK_UN);
    }

    // Every page of a mapped file must have its space on disk before it is
    // written: a page the file system cannot store ends the process with a
    // bus error in the middle of a change. A file made by an older version
    // may have holes; an empty one (what pc98vm clear --force leaves of a
    // damaged file) gets its size here. Where the space cannot be had, an
    // empty file stays empty and a full one as it was.
    void reserve_space(MappedFile& file) {
        const int reserved = posix_fallocate(file.fd, 0, static_cast<off_t>(file.size));
        if (reserved == 0) return;
        struct stat status {};
        if (fstat(file.fd, &status) == 0 && static_cast<size_t>(status.st_size) != file.size) {
            const bool emptied = ftruncate(file.fd, 0) == 0;
            (void)emptied;
        }
        errno = reserved;
        refuse(file, system_reason("cannot write state file", file.path));
    }

    // What a look shows for a file that is not there: a new machine's contents.
    void map_fresh_in_memory(MappedFile& file, StateRegion region) {
        // An empty file reaches here still open. With the descriptor at -1, lock, unlock and the
        // destructor pass this region by.
        if (file.fd >= 0) close(file.fd);
        file.fd = -1;
        void* map =
            mmap(nullptr, file.size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) throw std::bad_alloc();
        file.map = static_cast<uint8_t*>(map);
        // The header is written here too, so bytes() can skip header_bytes in the same way for a
        // mapping with no file behind it.
        write_header(file.map, region);
        make_fresh_over_zero(region);
        file.created = true;
    }

    std::string directory_;
    StateUse use_;
    std::unique_ptr<StateDirectoryLock> lock_;
    std::array<MappedFile, state_region_count> files_;
    std::array<bool, state_region_count> made_{};
};

void create_directory(const std::string& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw MachineError("cannot create state directory " + directory + ": " + error.message());
    }
    // An existing directory counts as success above, so the right to write and search it is tested
    // apart.
    if (access(directory.c_str(), W_OK | X_OK) != 0) {
        throw MachineError(system_reason("cannot write state directory", directory));
    }
}

// A look creates nothing: a directory that is not there shows a new machine.
void check_directory_to_look(const std::string& directory) {
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0) {
        // The store then finds each file missing and maps fresh contents in its place.
        if (errno == ENOENT) return;
        throw MachineError(system_reason("cannot open state directory", directory));
    }
    if (!S_ISDIR(status.st_mode)) {
        throw MachineError("state directory " + directory + " is not a directory");
    }
}

}  // namespace

uint32_t state_region_bytes(StateRegion region) {
    switch (region) {
        case StateRegion::vram:
            return vram_bytes;
        case StateRegion::palette:
            return palette_bytes;
        case StateRegion::dosmem:
            return dos_memory_bytes;
        case StateRegion::marks:
            return marks_bytes;
    }
    return 0;
}

const char* state_region_name(StateRegion region) {
    switch (region) {
        case StateRegion::vram:
            return "vram";
        case StateRegion::palette:
            return "palette";
        case StateRegion::dosmem:
            return "dosmem";
        case StateRegion::marks:
            return "marks";
    }
    return "";
}

// For a region with any contents: clears it first, which the function below relies on.
void StateStore::make_fresh(StateRegion region) {
    std::memset(bytes(region), 0, state_region_bytes(region));
    make_fresh_over_zero(region);
}

void StateStore::make_fresh_over_zero(StateRegion region) {
    fresh_over_zero(region, bytes(region));
}

void fresh_over_zero(StateRegion region, uint8_t* data) {
    switch (region) {
        case StateRegion::vram:
            break;  // planes of zero
        case StateRegion::palette:
            PaletteRegisters(data).set_default();
            break;
        case StateRegion::dosmem:
            DosMemory(data).format_over_zero();
            break;
        case StateRegion::marks:
            break;  // no copy
    }
}

std::unique_ptr<StateStore> StateStore::in_memory() {
    return std::make_unique<MemoryStore>();
}

std::unique_ptr<StateStore> StateStore::open_directory(const std::string& directory, StateUse use) {
    if (use == StateUse::look) {
        check_directory_to_look(directory);
    } else {
        create_directory(directory);
    }
    auto store = std::make_unique<DirectoryStore>(directory, use);
    // Run after construction is complete, so that if a file is refused the destructor still
    // releases those already opened.
    store->open_all();
    return store;
}

// Empties the files whose size or header is wrong and returns their paths; good and missing ones
// are left out. The shared directory lock makes it fail while a session runs. If a file cannot be
// emptied it throws, and those emptied before it stay so.
std::vector<std::string> recreate_damaged_state(const std::string& directory) {
    create_directory(directory);
    const auto lock = StateDirectoryLock::take(directory, StateUse::change);
    std::vector<std::string> recreated;
    for (int i = 0; i < state_region_count; ++i) {
        auto region = static_cast<StateRegion>(i);
        std::string path = directory + "/" + state_region_name(region);
        size_t size = StateStore::header_bytes + state_region_bytes(region);
        int fd = open_state_file(path, O_RDWR);
        if (fd < 0) continue;  // missing: made fresh when the store opens
        flock(fd, LOCK_EX);
        struct stat status {};
        fstat(fd, &status);
        std::vector<uint8_t> header(StateStore::header_bytes, 0);
        // The order matters: the header is read only from a file of the right size, and judged
        // only once it has been read in full.
        bool good =
            static_cast<size_t>(status.st_size) == size &&
            pread(fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size()) &&
            header_is_good(header.data(), region);
        // A good file is not touched, as the test stops at `good`. For the others length zero is
        // enough: open_one takes an empty file as new and writes header and contents itself.
        bool truncated = good || ftruncate(fd, 0) == 0;
        flock(fd, LOCK_UN);
        close(fd);
        if (!truncated) throw MachineError(system_reason("cannot write state file", path));
        if (!good) recreated.push_back(path);
    }
    return recreated;
}

}  // namespace machine
