#include "machine/dos_memory.h"

#include <cstring>

namespace machine {

namespace {

constexpr uint16_t owner_dos = 0x0008;

uint16_t word_at(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
void put_word(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

// The blocks a freshly booted machine holds below the free memory: DOS's own
// data, the command interpreter with its environment, and the mouse driver.
struct SystemBlock {
    uint16_t paragraphs;
    bool owns_itself;
    const char* name;
};
constexpr SystemBlock system_blocks[] = {
    {0x01ff, false, "SC"},
    {0x00ff, true, "COMMAND"},
    {0x003f, false, ""},
    {0x01bf, true, "MOUSE"},
};

}  // namespace

uint8_t* DosMemory::pointer(uint16_t segment, uint16_t offset) {
    uint32_t linear = static_cast<uint32_t>(segment) * 16 + offset;
    return linear < dos_memory_bytes ? storage_ + linear : nullptr;
}

void DosMemory::write_mcb(uint16_t segment, uint8_t type, uint16_t owner, uint16_t paragraphs,
                          const char* name) {
    uint8_t* p = mcb(segment);
    std::memset(p, 0, 16);
    p[0] = type;
    put_word(p + 1, owner);
    put_word(p + 3, paragraphs);
    std::strncpy(reinterpret_cast<char*>(p + 8), name, 8);
}

void DosMemory::format() {
    std::memset(storage_, 0, dos_memory_bytes);
    format_over_zero();
}

void DosMemory::format_over_zero() {
    put_word(pointer(list_of_lists.segment, list_of_lists.offset - 2), first_mcb_segment);
    uint16_t segment = first_mcb_segment;
    uint16_t command_psp = 0;
    for (const SystemBlock& block : system_blocks) {
        uint16_t owner = block.owns_itself ? static_cast<uint16_t>(segment + 1) : command_psp;
        if (segment == first_mcb_segment) owner = owner_dos;
        if (std::strcmp(block.name, "COMMAND") == 0) command_psp = owner;
        write_mcb(segment, mcb_more, owner, block.paragraphs, block.name);
        segment = static_cast<uint16_t>(segment + block.paragraphs + 1);
    }
    write_mcb(segment, mcb_last, 0, static_cast<uint16_t>(dos_memory_end_segment - segment - 1),
              "");
}

std::vector<MemoryBlock> DosMemory::walk(bool* broken) {
    std::vector<MemoryBlock> blocks;
    uint32_t segment = word_at(pointer(list_of_lists.segment, list_of_lists.offset - 2));
    // Below the first block lie DOS's own tables, the list of lists among
    // them: a chain that starts there is listed, but it is not whole, and a
    // block given out of it would overwrite them.
    if (broken) *broken = segment < first_mcb_segment;
    while (segment < dos_memory_end_segment) {
        const uint8_t* p = mcb(static_cast<uint16_t>(segment));
        if (p[0] != mcb_more && p[0] != mcb_last) {
            if (broken) *broken = true;
            return blocks;
        }
        MemoryBlock block{static_cast<uint16_t>(segment), static_cast<char>(p[0]), word_at(p + 1),
                          word_at(p + 3),
                          std::string(reinterpret_cast<const char*>(p + 8),
                                      strnlen(reinterpret_cast<const char*>(p + 8), 8))};
        blocks.push_back(block);
        // The first segment past the block's data: the next block's, or the
        // end of memory for the last one. Never wraps, so the walk always ends.
        const uint32_t block_end = segment + 1u + block.paragraphs;
        if (p[0] == mcb_last) {
            if (broken && block_end > dos_memory_end_segment) *broken = true;
            return blocks;
        }
        segment = block_end;
    }
    if (broken) *broken = true;
    return blocks;
}

void DosMemory::join_free_blocks() {
    std::vector<MemoryBlock> blocks = walk();
    for (size_t i = 0; i + 1 < blocks.size(); ++i) {
        MemoryBlock& here = blocks[i];
        MemoryBlock& next = blocks[i + 1];
        if (here.owner != 0 || next.owner != 0) continue;
        uint8_t* p = mcb(here.mcb_segment);
        here.paragraphs = static_cast<uint16_t>(here.paragraphs + next.paragraphs + 1);
        here.type = next.type;
        p[0] = static_cast<uint8_t>(next.type);
        put_word(p + 3, here.paragraphs);
        blocks.erase(blocks.begin() + static_cast<long>(i) + 1);
        --i;
    }
}

// A broken chain gets no new block: its sizes cannot be trusted to lie
// inside memory.
uint16_t DosMemory::allocate(uint16_t paragraphs, const std::string& name) {
    bool broken = false;
    walk(&broken);
    if (broken) return 0;
    join_free_blocks();
    for (const MemoryBlock& block : walk()) {
        if (block.owner != 0 || block.paragraphs < paragraphs) continue;
        uint16_t data = static_cast<uint16_t>(block.mcb_segment + 1);
        uint8_t type = static_cast<uint8_t>(block.type);
        if (block.paragraphs > paragraphs) {
            uint16_t rest = static_cast<uint16_t>(data + paragraphs);
            write_mcb(rest, type, 0, static_cast<uint16_t>(block.paragraphs - paragraphs - 1), "");
            type = mcb_more;
        }
        write_mcb(block.mcb_segment, type, data, paragraphs, name.c_str());
        return data;
    }
    return 0;
}

void DosMemory::free(uint16_t data_segment) {
    if (data_segment == 0 || data_segment > dos_memory_end_segment) return;
    put_word(mcb(static_cast<uint16_t>(data_segment - 1)) + 1, 0);
}

bool DosMemory::holds_signature(const MemoryBlock& block, const char* signature) {
    const uint16_t data = static_cast<uint16_t>(block.mcb_segment + 1);
    // A block at the top of a broken chain may have no data inside memory.
    if (block.owner == 0 || !pointer(data, signature_bytes - 1)) return false;
    return std::memcmp(pointer(data, 0), signature, signature_bytes) == 0;
}

uint16_t DosMemory::find_signature(const char* signature) {
    for (const MemoryBlock& block : walk()) {
        if (holds_signature(block, signature)) return static_cast<uint16_t>(block.mcb_segment + 1);
    }
    return 0;
}

}  // namespace machine
