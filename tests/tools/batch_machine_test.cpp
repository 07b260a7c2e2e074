// The in-memory machine a batch run starts from: its memory comes zeroed from
// the system and only the bytes of a new machine apart from zero are written.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "machine/dos_memory.h"
#include "machine/far_heap.h"
#include "machine/palette_registers.h"
#include "machine/state_store.h"

namespace {

using machine::StateRegion;

// Low byte first: the bytes 00 01 read as 0x0100.
uint16_t word_at(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

TEST(BatchMachineTest, AFreshInMemoryStoreHoldsExactlyTheFormattedBytes) {
    auto store = machine::StateStore::in_memory();
    const uint8_t* dos = store->bytes(StateRegion::dosmem);

    // format() over memory full of other bytes gives the same image.
    std::vector<uint8_t> formatted(machine::dos_memory_bytes, 0xa5);
    // A byte that format() left alone would still be 0xa5 here and differ from the store's.
    machine::DosMemory(formatted.data()).format();
    EXPECT_EQ(std::memcmp(dos, formatted.data(), formatted.size()), 0);

    // The list of lists' word and five control blocks; zero everywhere else.
    struct Mcb {
        uint16_t segment;
        uint8_t type;
        uint16_t owner;
        uint16_t paragraphs;
        const char* name;
    };
    // The blocks lie end to end: a control block takes one paragraph and its memory follows, so
    // the next segment is segment + 1 + paragraphs. 0x0100 + 1 + 0x01ff gives 0x0300, and the last
    // block ends at 0xa000, the top of 640 KiB. 'M' says another block follows, 'Z' marks the
    // last, and owner 0 means free. Changing one size means moving the blocks after it.
    const Mcb chain[] = {
        {0x0100, 'M', 0x0008, 0x01ff, "SC"}, {0x0300, 'M', 0x0301, 0x00ff, "COMMAND"},
        {0x0400, 'M', 0x0301, 0x003f, ""},   {0x0440, 'M', 0x0441, 0x01bf, "MOUSE"},
        {0x0600, 'Z', 0x0000, 0x99ff, ""},
    };
    std::vector<uint8_t> expected(machine::dos_memory_bytes, 0);
    // The word holds the segment of the first control block, 0x0100, low byte first.
    expected[0x0724] = 0x00;
    expected[0x0725] = 0x01;
    for (const Mcb& mcb : chain) {
        // A segment counts paragraphs of 16 bytes, so 0x0300 lies at byte 0x3000.
        uint8_t* p = expected.data() + mcb.segment * 16;
        p[0] = mcb.type;
        p[1] = static_cast<uint8_t>(mcb.owner);
        p[2] = static_cast<uint8_t>(mcb.owner >> 8);
        p[3] = static_cast<uint8_t>(mcb.paragraphs);
        p[4] = static_cast<uint8_t>(mcb.paragraphs >> 8);
        // Copied without a terminator; the rest of the name field stays zero from the fill.
        std::memcpy(p + 8, mcb.name, std::strlen(mcb.name));
    }
    EXPECT_EQ(word_at(dos + 0x0724), 0x0100);
    // An assertion, so the first wrong byte ends the test instead of each one printing a message.
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(dos[i], expected[i]) << "byte " << i;

    const uint8_t* vram = store->bytes(StateRegion::vram);
    const uint32_t vram_size = machine::state_region_bytes(StateRegion::vram);
    EXPECT_EQ(std::vector<uint8_t>(vram, vram + vram_size), std::vector<uint8_t>(vram_size, 0));
    EXPECT_EQ(std::memcmp(store->bytes(StateRegion::palette), machine::power_on_palette,
                          machine::palette_bytes),
              0);
}

TEST(BatchMachineTest, MakingARegionFreshAgainClearsWhatWasWritten) {
    auto store = machine::StateStore::in_memory();
    std::vector<uint8_t> fresh[machine::state_region_count];
    for (int i = 0; i < machine::state_region_count; ++i) {
        const auto region = static_cast<StateRegion>(i);
        uint8_t* bytes = store->bytes(region);
        // Copied out before the overwrite, because the pointer leads into the store itself. The
        // same pointer is read after make_fresh(), so the region must also stay where it was.
        fresh[i].assign(bytes, bytes + machine::state_region_bytes(region));
        std::memset(bytes, 0x3c, machine::state_region_bytes(region));
        store->make_fresh(region);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + machine::state_region_bytes(region)),
                  fresh[i])
            << machine::state_region_name(region);
    }
}

TEST(BatchMachineTest, FarBlocksAreZeroAlsoWhereAFreedBlockLay) {
    machine::FarHeap heap(1 << 20);
    // Even a request for 0 bytes must give a block that can be released.
    for (uint32_t size : {0u, 1u, 32000u, 64000u, 200000u}) {
        uint8_t* block = heap.allocate(size);
        ASSERT_NE(block, nullptr);
        // Dirties the block before its release. The heap holds nothing else, so the next request
        // can land on these bytes and must still find zeros.
        std::memset(block, 0xff, size);
        heap.release(block);
        block = heap.allocate(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(block, block + size), std::vector<uint8_t>(size, 0))
            << size << " bytes";
        heap.release(block);
    }
    EXPECT_EQ(heap.used_bytes(), 0u);
    // One byte more than the whole heap is refused although nothing is in use.
    EXPECT_EQ(heap.allocate((1 << 20) + 1), nullptr);
}

}  // namespace
