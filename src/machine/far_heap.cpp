/*
 * Hands out zeroed blocks against a byte budget and keeps each in a map keyed by its address,
 * which owns the memory and lets release() recognise it.
 */
#include "machine/far_heap.h"

#include <cstdlib>
#include <new>

#include "machine/machine.h"

namespace machine {

void FarHeap::FreeBytes::operator()(uint8_t* bytes) const {
    std::free(bytes);
}

uint8_t* FarHeap::allocate(uint32_t size_bytes) {
    // used_bytes_ never exceeds the budget, so the subtraction cannot wrap, whereas used plus size
    // could.
    if (size_bytes > budget_bytes_ - used_bytes_) return nullptr;
    // calloc: a block of fresh pages is zero already and is not written.
    Block block{std::unique_ptr<uint8_t[], FreeBytes>(
                    static_cast<uint8_t*>(std::calloc(size_bytes == 0 ? 1 : size_bytes, 1))),
                size_bytes};
    if (!block.bytes) throw std::bad_alloc();
    uint8_t* address = block.bytes.get();
    blocks_.emplace(address, std::move(block));
    used_bytes_ += size_bytes;
    return address;
}

void FarHeap::release(uint8_t* block) {
    if (!block) return;
    auto found = blocks_.find(block);
    if (found == blocks_.end()) throw MachineError("far_free: not a block of the far heap");
    used_bytes_ -= found->second.size_bytes;
    blocks_.erase(found);
}

}  // namespace machine
