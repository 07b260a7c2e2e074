// The memory the program's far allocations draw from: a budget of bytes
// (PC98_FREE_MEMORY), kept apart from the DOS memory image so that a crash
// leaks nothing into the machine's state. A block costs exactly its size.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace machine {

class FarHeap {
  public:
    explicit FarHeap(uint32_t budget_bytes) : budget_bytes_(budget_bytes) {}

    // A zero-filled block, or nullptr when the budget does not cover it.
    uint8_t* allocate(uint32_t size_bytes);
    // nullptr does nothing; a pointer this heap did not give is a MachineError.
    void release(uint8_t* block);

    uint32_t budget_bytes() const { return budget_bytes_; }
    uint32_t used_bytes() const { return used_bytes_; }
    size_t block_count() const { return blocks_.size(); }

  private:
    struct FreeBytes {
        void operator()(uint8_t* bytes) const;
    };
    struct Block {
        std::unique_ptr<uint8_t[], FreeBytes> bytes;
        uint32_t size_bytes = 0;
    };
    uint32_t budget_bytes_ = 0;
    uint32_t used_bytes_ = 0;
    std::map<uint8_t*, Block> blocks_;
};

}  // namespace machine
