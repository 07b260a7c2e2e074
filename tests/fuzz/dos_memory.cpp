// A DOS memory image of any chain of memory control blocks: the first
// segment anywhere, then blocks of any type, owner and size one after the
// other as the chain links them, some holding the resident palette's
// signature. The machine's walk and the program's search for the resident
// palette never reach outside conventional memory, always end, and agree:
// the program takes the first owned block with the signature (and room for
// its table) that the walk reaches, the built-in palette at a last block
// without one, and reports a broken chain otherwise. On a whole chain a
// block is allocated, found and freed, and the chain stays whole; a broken
// chain gets no block.
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "machine/dos_memory.h"
#include "machine/machine.h"
#include "machine/pc98.h"
#include "settings/palette.h"

namespace {

using machine::DosMemory;

constexpr char signature[] = "pal98 grb";  // with its zero: 10 bytes
constexpr uint32_t table_end = 16 + settings::palette_bytes;

uint16_t word_of(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Record: kind (0 'M', 1 'Z', else the byte itself), owner, size, flags
// (bit 0: the signature at the data, bit 1: the signature without its zero).
void write_chain(DosMemory& dos, const uint8_t* data, size_t size) {
    uint8_t* first =
        dos.pointer(DosMemory::list_of_lists.segment, DosMemory::list_of_lists.offset - 2);
    uint16_t segment = size >= 2 ? word_of(data) : DosMemory::first_mcb_segment;
    first[0] = static_cast<uint8_t>(segment);
    first[1] = static_cast<uint8_t>(segment >> 8);
    for (size_t at = 2; at + 6 <= size; at += 6) {
        const uint8_t* r = data + at;
        uint8_t* mcb = dos.pointer(segment, 0);
        if (mcb == nullptr || dos.pointer(segment, 15) == nullptr) return;
        std::memset(mcb, 0, 16);
        mcb[0] = r[0] == 0 ? DosMemory::mcb_more : r[0] == 1 ? DosMemory::mcb_last : r[0];
        std::memcpy(mcb + 1, r + 1, 4);
        uint8_t* block = dos.pointer(static_cast<uint16_t>(segment + 1), 0);
        if ((r[5] & 3) != 0 && block != nullptr &&
            dos.pointer(static_cast<uint16_t>(segment + 1), 9)) {
            std::memcpy(block, signature, 10);
            if (r[5] & 2) block[9] = '!';
        }
        segment = static_cast<uint16_t>(segment + word_of(r + 3) + 1);
    }
}

enum class Found : uint8_t { table, default_palette, broken };

struct Expected {
    Found found = Found::broken;
    const uint8_t* table = nullptr;
};

// What the program must find, from the machine's walk.
Expected expected_from(DosMemory& dos) {
    bool broken = false;
    for (const machine::MemoryBlock& block : dos.walk(&broken)) {
        const auto data_segment = static_cast<uint16_t>(block.mcb_segment + 1);
        const uint8_t* data = dos.pointer(data_segment, 0);
        const bool room = dos.pointer(data_segment, table_end - 1) != nullptr;
        if (block.owner != 0 && room && std::memcmp(data, signature, 10) == 0)
            return {Found::table, data + 16};
        if (block.type == DosMemory::mcb_last) return {Found::default_palette, nullptr};
    }
    FUZZ_CHECK(broken);
    return {Found::broken, nullptr};
}

Found program_search() {
    settings::reset_palette();
    try {
        settings::find_resident_palette();
    } catch (const machine::ProgramExit&) {
        return Found::broken;
    }
    return settings::active_palette == settings::default_palette ? Found::default_palette
                                                                 : Found::table;
}

void allocate_and_free(DosMemory& dos) {
    const uint16_t block = dos.allocate(4, "PAL98");
    bool broken = false;
    dos.walk(&broken);
    FUZZ_CHECK(!broken);
    if (block == 0) return;
    FUZZ_CHECK(dos.pointer(block, 4 * 16 - 1) != nullptr);
    std::memcpy(dos.pointer(block, 0), signature, 10);
    FUZZ_CHECK(dos.find_signature(signature) != 0);
    dos.free(block);
    dos.walk(&broken);
    FUZZ_CHECK(!broken);
}

}  // namespace

namespace fuzz {

std::vector<Input> seeds() {
    auto record = [](uint8_t kind, uint16_t owner, uint16_t size, uint8_t flags) {
        return Input{kind,
                     static_cast<uint8_t>(owner),
                     static_cast<uint8_t>(owner >> 8),
                     static_cast<uint8_t>(size),
                     static_cast<uint8_t>(size >> 8),
                     flags};
    };
    auto chain = [](std::initializer_list<Input> records) {
        Input bytes = {0x00, 0x01};  // the first block at segment 0100h
        for (const Input& r : records)
            bytes.insert(bytes.end(), r.begin(), r.end());
        return bytes;
    };
    return {
        chain({record(0, 8, 0x1ff, 0), record(0, 0x301, 0x20, 1), record(1, 0, 0x9cdd, 0)}),
        chain({record(0, 8, 0x1ff, 0), record(0, 0, 0x20, 1), record(1, 0, 0x9cdd, 0)}),
        chain({record(0, 8, 0x1ff, 0), record(1, 0, 0x9cff, 0)}),
        chain({record(0, 8, 0x1ff, 0), record('X', 0, 0x20, 0)}),
        chain({record(0, 8, 0xffff, 0)}),
        chain({record(1, 0x200, 0xffff, 1)}),
        {0xff, 0x9f, 1, 0, 0, 4, 0, 0},
    };
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    machine::power_off();
    machine::Config config;
    config.echo_console = false;
    machine::boot(config);
    machine::set_exit_handler(machine::throw_program_exit);
    DosMemory& dos = machine::current().dos_memory();
    write_chain(dos, data, size);

    const Expected expected = expected_from(dos);
    FUZZ_CHECK(program_search() == expected.found);
    if (expected.found == Found::table) FUZZ_CHECK(settings::active_palette == expected.table);
    bool broken = false;
    dos.walk(&broken);
    if (broken) {
        FUZZ_CHECK(dos.allocate(4, "PAL98") == 0);
    } else {
        allocate_and_free(dos);
    }
    return 0;
}
