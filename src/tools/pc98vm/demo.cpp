// demo: the demo picture into graphics memory, with the built-in palette,
// never over a picture or palette of the user's unless asked to.
#include <cstring>

#include "demo/demo_picture.h"
#include "picture/picture.h"
#include "tools/pc98vm/pc98vm.h"

namespace pc98vm {

namespace {

bool planes_empty(machine::Machine& pc98) {
    for (int plane = 0; plane < machine::plane_count; ++plane) {
        const uint8_t* bytes = pc98.vram().window(plane);
        for (uint32_t i = 0; i < machine::plane_shown_bytes; ++i) {
            if (bytes[i] != 0) return false;
        }
    }
    return true;
}

bool built_in_palette(const uint8_t* grb) {
    return std::memcmp(grb, machine::power_on_palette, machine::palette_bytes) == 0;
}

uint8_t* resident_table(machine::Machine& pc98) {
    uint16_t block = pc98.dos_memory().find_signature(palette_signature);
    return block ? pc98.dos_memory().pointer(block, palette_table_offset) : nullptr;
}

// Why the demo may not go in, or nullptr when the machine holds nothing of
// the user's: no picture and the built-in colours.
const char* refusal(machine::Machine& pc98) {
    if (!planes_empty(pc98)) return "graphics memory holds a picture";
    if (!built_in_palette(pc98.palette().bytes())) {
        return "the palette registers hold colours other than the built-in ones";
    }
    const uint8_t* table = resident_table(pc98);
    if (table && !built_in_palette(table)) {
        return "the resident palette holds colours other than the built-in ones";
    }
    return nullptr;
}

}  // namespace

void put_demo_picture(machine::Machine& pc98, const Command& command) {
    picture::Picture demo;
    demo::draw_demo_picture(demo.planes.data());
    machine::StateLock lock(pc98.state(), true);
    if (!command.force) {
        if (const char* reason = refusal(pc98)) {
            if (command.if_empty) return;
            unusable(std::string(reason) + "; 'pc98vm demo --force' replaces it");
        }
    }
    forget_mag_comment(pc98);
    forget_picture_name(pc98);
    for (int plane = 0; plane < machine::plane_count; ++plane) {
        std::memcpy(pc98.vram().window(plane), demo.planes.data() + plane * picture::plane_bytes,
                    picture::plane_bytes);
    }
    pc98.palette().set_default();
    if (uint8_t* table = resident_table(pc98)) {
        std::memcpy(table, machine::power_on_palette, machine::palette_bytes);
    }
}

}  // namespace pc98vm
