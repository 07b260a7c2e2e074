// Conventional memory (640 KiB) as DOS lays it out: the "list of lists" with
// the segment of the first memory control block in the word before it, and
// the chain of control blocks. A control block is one paragraph before its
// block's data: byte 0 type ('M' more follow, 'Z' last), bytes 1..2 owner
// (0 = free), bytes 3..4 size in paragraphs, bytes 8..15 the owner's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace machine {

constexpr uint32_t dos_memory_bytes = 640 * 1024;
constexpr uint16_t dos_memory_end_segment = 0xa000;

struct FarPointer {
    uint16_t segment = 0;
    uint16_t offset = 0;
};

struct MemoryBlock {
    uint16_t mcb_segment = 0;  // the control block; data starts one paragraph on
    char type = 0;
    uint16_t owner = 0;
    uint16_t paragraphs = 0;
    std::string name;
};

class DosMemory {
  public:
    static constexpr uint8_t mcb_more = 'M';
    static constexpr uint8_t mcb_last = 'Z';
    static constexpr FarPointer list_of_lists = {0x0070, 0x0026};
    static constexpr uint16_t first_mcb_segment = 0x0100;
    // A resident program's signature at the start of its block: 9 characters
    // and their zero.
    static constexpr size_t signature_bytes = 10;

    explicit DosMemory(uint8_t* storage) : storage_(storage) {}

    uint8_t* bytes() { return storage_; }
    // Nullptr past the end of conventional memory.
    uint8_t* pointer(uint16_t segment, uint16_t offset);

    // A new machine's memory: a few system blocks and one large free block.
    void format();
    // format() on memory that is all zero already: writes only the bytes
    // that are not zero.
    void format_over_zero();

    // The chain from the first block, stopping at the last one or at the
    // first block whose type is neither 'M' nor 'Z'. Broken: such a block, a
    // block whose data runs past the end of memory, or a first block below
    // first_mcb_segment, among DOS's own tables (those blocks are listed).
    std::vector<MemoryBlock> walk(bool* broken = nullptr);

    // First fit, as DOS allocates: joins adjacent free blocks, splits the one
    // it takes. Returns the data segment, 0 when nothing fits or the chain is
    // broken. The block owns itself (a resident program's block) and carries
    // `name`.
    uint16_t allocate(uint16_t paragraphs, const std::string& name);
    // Marks the block free; its bytes stay where they are.
    void free(uint16_t data_segment);

    // Whether the block is owned and its data, inside memory, starts with the
    // signature_bytes of `signature` (with its zero).
    bool holds_signature(const MemoryBlock& block, const char* signature);
    // The data segment of the first block that holds `signature`, 0 when none.
    uint16_t find_signature(const char* signature);

  private:
    uint8_t* mcb(uint16_t segment) { return storage_ + static_cast<uint32_t>(segment) * 16; }
    void write_mcb(uint16_t segment, uint8_t type, uint16_t owner, uint16_t paragraphs,
                   const char* name);
    void join_free_blocks();

    uint8_t* storage_ = nullptr;
};

}  // namespace machine
