#include "machine/state_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "machine/dos_memory.h"
#include "machine/machine.h"
#include "machine/palette_registers.h"
#include "machine/vram.h"

namespace machine {

namespace {

constexpr const char* magic[state_region_count] = {"SM98VRAM", "SM98PALT", "SM98DOSM"};

std::string system_reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

void put_u32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t u32_at(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
}

void write_header(uint8_t* file, StateRegion region) {
    std::memcpy(file, magic[static_cast<int>(region)], 8);
    put_u32(file + 8, StateStore::format_version);
    put_u32(file + 12, state_region_bytes(region));
}

bool header_is_good(const uint8_t* file, StateRegion region) {
    return std::memcmp(file, magic[static_cast<int>(region)], 8) == 0 &&
           u32_at(file + 8) == StateStore::format_version &&
           u32_at(file + 12) == state_region_bytes(region);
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
            make_fresh_over_zero(region);
        }
    }
    uint8_t* bytes(StateRegion region) override { return regions_[static_cast<int>(region)].get(); }
    bool created(StateRegion) const override { return true; }

  private:
    struct FreeBytes {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    std::array<std::unique_ptr<uint8_t[], FreeBytes>, state_region_count> regions_;
};

// One mapped state file.
struct MappedFile {
    std::string path;
    int fd = -1;
    uint8_t* map = nullptr;
    size_t size = 0;
    bool created = false;
};

class DirectoryStore : public StateStore {
  public:
    explicit DirectoryStore(const std::string& directory) : directory_(directory) {}
    ~DirectoryStore() override {
        for (MappedFile& file : files_) {
            if (file.map) munmap(file.map, file.size);
            if (file.fd >= 0) close(file.fd);
        }
    }

    void open_all() {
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
        for (MappedFile& file : files_)
            flock(file.fd, exclusive ? LOCK_EX : LOCK_SH);
    }
    void unlock() override {
        for (MappedFile& file : files_)
            flock(file.fd, LOCK_UN);
    }
    void flush() override {
        for (MappedFile& file : files_)
            msync(file.map, file.size, MS_SYNC);
    }

  private:
    void open_one(StateRegion region) {
        MappedFile& file = files_[static_cast<int>(region)];
        file.path = directory_ + "/" + state_region_name(region);
        file.size = header_bytes + state_region_bytes(region);
        file.fd = ::open(file.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (file.fd < 0) throw MachineError(system_reason("cannot open state file", file.path));
        flock(file.fd, LOCK_EX);
        struct stat status {};
        fstat(file.fd, &status);
        bool fresh = status.st_size == 0;
        if (!fresh && static_cast<size_t>(status.st_size) != file.size) {
            flock(file.fd, LOCK_UN);
            throw MachineError("state file " + file.path + " has " +
                               std::to_string(status.st_size) + " bytes, expected " +
                               std::to_string(file.size) +
                               " (left as it is; pc98vm clear --force makes a new one)");
        }
        if (fresh && ftruncate(file.fd, static_cast<off_t>(file.size)) != 0) {
            flock(file.fd, LOCK_UN);
            throw MachineError(system_reason("cannot write state file", file.path));
        }
        void* map = mmap(nullptr, file.size, PROT_READ | PROT_WRITE, MAP_SHARED, file.fd, 0);
        if (map == MAP_FAILED) {
            flock(file.fd, LOCK_UN);
            throw MachineError(system_reason("cannot map state file", file.path));
        }
        file.map = static_cast<uint8_t*>(map);
        if (fresh) {
            write_header(file.map, region);
            make_fresh(region);
            file.created = true;
        } else if (!header_is_good(file.map, region)) {
            flock(file.fd, LOCK_UN);
            throw MachineError("state file " + file.path + " has a wrong header (not a smooth98 " +
                               state_region_name(region) + " file of version " +
                               std::to_string(format_version) +
                               "; left as it is; pc98vm clear --force makes a new one)");
        }
        flock(file.fd, LOCK_UN);
    }

    std::string directory_;
    std::array<MappedFile, state_region_count> files_;
};

void create_directory(const std::string& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw MachineError("cannot create state directory " + directory + ": " + error.message());
    }
    if (access(directory.c_str(), W_OK | X_OK) != 0) {
        throw MachineError(system_reason("cannot write state directory", directory));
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
    }
    return "";
}

void StateStore::make_fresh(StateRegion region) {
    std::memset(bytes(region), 0, state_region_bytes(region));
    make_fresh_over_zero(region);
}

void StateStore::make_fresh_over_zero(StateRegion region) {
    uint8_t* data = bytes(region);
    switch (region) {
        case StateRegion::vram:
            break;  // planes of zero
        case StateRegion::palette:
            PaletteRegisters(data).set_default();
            break;
        case StateRegion::dosmem:
            DosMemory(data).format_over_zero();
            break;
    }
}

std::unique_ptr<StateStore> StateStore::in_memory() {
    return std::make_unique<MemoryStore>();
}

std::unique_ptr<StateStore> StateStore::open_directory(const std::string& directory) {
    create_directory(directory);
    auto store = std::make_unique<DirectoryStore>(directory);
    store->open_all();
    return store;
}

std::vector<std::string> recreate_damaged_state(const std::string& directory) {
    create_directory(directory);
    std::vector<std::string> recreated;
    for (int i = 0; i < state_region_count; ++i) {
        auto region = static_cast<StateRegion>(i);
        std::string path = directory + "/" + state_region_name(region);
        size_t size = StateStore::header_bytes + state_region_bytes(region);
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;  // missing: made fresh when the store opens
        flock(fd, LOCK_EX);
        struct stat status {};
        fstat(fd, &status);
        std::vector<uint8_t> header(StateStore::header_bytes, 0);
        bool good =
            static_cast<size_t>(status.st_size) == size &&
            pread(fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size()) &&
            header_is_good(header.data(), region);
        bool truncated = good || ftruncate(fd, 0) == 0;
        flock(fd, LOCK_UN);
        close(fd);
        if (!truncated) throw MachineError(system_reason("cannot write state file", path));
        if (!good) recreated.push_back(path);
    }
    return recreated;
}

}  // namespace machine
