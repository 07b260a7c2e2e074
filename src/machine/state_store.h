// Where the machine's lasting state lives: the planes, the palette registers,
// the DOS memory image and the picture without the program's marks
// (clean_picture.h). In memory for tests and smooth98-batch; for the
// interactive program and pc98vm, four files of a state directory (vram,
// palette, dosmem, marks), each a 16-byte header (magic, version, size) and the
// bytes, mapped shared so programs running at the same time see each other's
// changes, and written in place (never replaced by a rename).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/state_lock.h"

namespace machine {

enum class StateRegion : uint8_t { vram = 0, palette = 1, dosmem = 2, marks = 3 };
constexpr int state_region_count = 4;

class StateStore {
  public:
    static constexpr uint32_t header_bytes = 16;
    static constexpr uint32_t format_version = 1;

    // Fresh contents: planes zero, the power-on palette, a formatted DOS memory.
    static std::unique_ptr<StateStore> in_memory();
    // Opens the four files of `directory` for `use`, with its lock held for
    // the store's life. A session or a change creates what is missing (a new
    // or empty file gets fresh contents) and maps the files shared; a look
    // opens them read-only and privately, never writes, and takes a missing
    // file as fresh. Throws MachineError naming the path when the directory
    // or a file cannot be used, or a header or size is wrong, and while a
    // session holds the state (StateDirectoryLock).
    static std::unique_ptr<StateStore> open_directory(const std::string& directory, StateUse use);

    virtual ~StateStore() = default;
    virtual uint8_t* bytes(StateRegion region) = 0;
    // Whether this store made the region fresh when it opened.
    virtual bool created(StateRegion region) const = 0;
    // Empty for the in-memory store.
    virtual std::string directory() const { return {}; }
    virtual std::string path(StateRegion region) const {
        (void)region;
        return {};
    }
    // flock on the four files: writers exclusive, whole-file readers shared.
    virtual void lock(bool exclusive) { (void)exclusive; }
    virtual void unlock() {}
    virtual void flush() {}
    // Gives the region the contents of a new machine.
    void make_fresh(StateRegion region);

  protected:
    // make_fresh for a region whose bytes are all zero already.
    void make_fresh_over_zero(StateRegion region);
};

// Holds the store's lock for a scope.
class StateLock {
  public:
    StateLock(StateStore& store, bool exclusive) : store_(store) { store_.lock(exclusive); }
    ~StateLock() { store_.unlock(); }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

  private:
    StateStore& store_;
};

uint32_t state_region_bytes(StateRegion region);
// Gives the region's bytes at `data`, all zero, the contents of a new machine.
void fresh_over_zero(StateRegion region, uint8_t* data);
const char* state_region_name(StateRegion region);

// Recreates the damaged files of `directory` (wrong header or size) with
// fresh contents; the files that are fine stay as they are. Returns the
// paths it recreated. Throws MachineError when a file cannot be written, and
// while a session holds the state.
std::vector<std::string> recreate_damaged_state(const std::string& directory);

}  // namespace machine
