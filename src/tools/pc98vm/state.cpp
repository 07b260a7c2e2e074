// clear and info: the machine's planes and state.
#include <array>
#include <cstdio>

#include "tools/pc98vm/pc98vm.h"

namespace pc98vm {

void clear_planes(machine::Machine& pc98) {
    machine::StateLock lock(pc98.state(), true);
    forget_mag_comment(pc98);
    forget_picture_name(pc98);
    pc98.vram().clear();
}

// Replaces the whole region without reading the old chain, so it does not depend on that chain
// being intact.
void renew_dos_memory(machine::Machine& pc98) {
    machine::StateLock lock(pc98.state(), true);
    pc98.state().make_fresh(machine::StateRegion::dosmem);
}

namespace {

void show_picture(machine::Machine& pc98) {
    std::array<uint32_t, 16> pixels{};
    const picture::Picture planes = machine::picture_without_marks(pc98);
    for (int y = 0; y < picture::height; ++y) {
        for (int x = 0; x < picture::width; ++x)
            ++pixels[picture::pixel_of(planes.planes.data(), x, y)];
    }
    std::printf("picture: %dx%d, planes B R G I at A800h B000h B800h E000h\n", picture::width,
                picture::height);
    std::printf("pixels by colour:");
    for (int colour = 0; colour < 16; ++colour) {
        if (pixels[colour]) std::printf(" %d:%u", colour, pixels[colour]);
    }
    std::printf("\n");
}

void show_palette(machine::Machine& pc98) {
    std::printf("palette registers (G R B):");
    const uint8_t* grb = pc98.palette().bytes();
    for (int colour = 0; colour < 16; ++colour) {
        std::printf(" %d,%d,%d", grb[colour * 3], grb[colour * 3 + 1], grb[colour * 3 + 2]);
    }
    std::printf("\n");
}

void show_chain(machine::Machine& pc98) {
    bool broken = false;
    // On a broken chain the blocks before the break are still returned, so they can be listed and
    // the break reported after them.
    std::vector<machine::MemoryBlock> chain = pc98.dos_memory().walk(&broken);
    machine::FarPointer lol = pc98.dos_list_of_lists();
    std::printf("DOS memory: list of lists at %04X:%04X\n", lol.segment, lol.offset);
    std::printf("  MCB   type owner paragraphs  name\n");
    for (const machine::MemoryBlock& block : chain) {
        const bool resident = pc98.dos_memory().holds_signature(block, palette_signature);
        std::string notes = block.name;
        // Owner 0 marks a free block. A name still in it is kept: "X" becomes "X (free)", and no
        // name gives "(free)".
        if (block.owner == 0) notes += notes.empty() ? "(free)" : " (free)";
        if (resident) notes += " (resident palette)";
        std::printf("  %04X  %c    %04X  %5u       %s\n", block.mcb_segment, block.type,
                    block.owner, block.paragraphs, notes.c_str());
    }
    if (broken) std::printf("  the chain is broken after the last block shown\n");
}

}  // namespace

void show_info(machine::Machine& pc98) {
    const std::string directory = pc98.state().directory();
    std::printf("state directory: %s\n", directory.c_str());
    // The picture is counted without the session's panel and outlines.
    if (pid_t session = machine::state_session_pid(directory)) {
        // Only a notice: the report goes on beside the running session.
        std::printf("%s\n", machine::state_in_use_message(session).c_str());
    }
    show_picture(pc98);
    show_palette(pc98);
    show_chain(pc98);
}

}  // namespace pc98vm
