#include "settings/palette.h"

#include <cstring>

#include "platform/dos.h"
#include "settings/fatal.h"
#include "settings/messages.h"

namespace settings {

const uint8_t* active_palette = default_palette;

namespace {

// The resident palette program's table, once found; nullptr without one.
uint8_t* resident_palette = nullptr;

constexpr uint8_t mcb_type_middle = 'M';
constexpr uint8_t mcb_type_last = 'Z';
constexpr uint16_t mcb_bytes = 5;  // type, owner word, size word

// The resident palette program's block: the signature with its zero, then
// the table 16 bytes into the block's data.
constexpr char palette_signature[] = "pal98 grb";
constexpr uint16_t signature_bytes = 10;
constexpr uint16_t palette_table_offset = 16;

uint16_t word_at(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// `count` bytes at segment:offset inside conventional memory, or nullptr when
// any of them lies past its end.
uint8_t* dos_bytes(uint16_t segment, uint16_t offset, uint16_t count) {
    if (platform::dos_pointer(segment, static_cast<uint16_t>(offset + count - 1)) == nullptr) {
        return nullptr;
    }
    return platform::dos_pointer(segment, offset);
}

uint16_t first_mcb_segment() {
    platform::FarAddress tables = platform::dos_list_of_lists();
    const uint8_t* word = dos_bytes(tables.segment, static_cast<uint16_t>(tables.offset - 2), 2);
    if (word == nullptr) {
        fatal_error(fatal_broken_memory_chain);
    }
    return word_at(word);
}

// The palette table of the block whose control block is at `segment`, when
// the block is owned and its data starts with the signature.
uint8_t* resident_table(uint16_t segment, uint16_t owner) {
    if (owner == 0) {
        return nullptr;
    }
    uint16_t data_segment = static_cast<uint16_t>(segment + 1);
    uint8_t* data = dos_bytes(data_segment, 0, palette_table_offset + palette_bytes);
    if (data == nullptr || std::strncmp(reinterpret_cast<const char*>(data), palette_signature,
                                        signature_bytes) != 0) {
        return nullptr;
    }
    return data + palette_table_offset;
}

}  // namespace

// Walks the memory-control-block chain from its first block. The next block
// lies at segment + size + 1 (16 bits); one that is not above the current one
// or lies past the end of conventional memory is a broken chain, like a bad
// type byte, so the walk always ends.
void find_resident_palette() {
    uint16_t segment = first_mcb_segment();
    for (;;) {
        const uint8_t* mcb = dos_bytes(segment, 0, mcb_bytes);
        if (mcb == nullptr || (mcb[0] != mcb_type_middle && mcb[0] != mcb_type_last)) {
            fatal_error(fatal_broken_memory_chain);
        }
        uint16_t owner = word_at(mcb + 1);
        uint16_t size = word_at(mcb + 3);
        if (uint8_t* table = resident_table(segment, owner)) {
            resident_palette = table;
            active_palette = table;
            return;
        }
        if (mcb[0] == mcb_type_last) {
            platform::write_error(no_palette_message.text, no_palette_message.english);
            active_palette = default_palette;
            return;
        }
        uint16_t next = static_cast<uint16_t>(segment + size + 1);
        if (next <= segment || next >= platform::dos_memory_end_segment()) {
            fatal_error(fatal_broken_memory_chain);
        }
        segment = next;
    }
}

void set_resident_palette(const uint8_t* grb) {
    if (resident_palette != nullptr) std::memcpy(resident_palette, grb, palette_bytes);
}

void reset_palette() {
    resident_palette = nullptr;
    active_palette = default_palette;
}

}  // namespace settings
