/*
 * Applies the charger's mode and tiles to reads and writes of the planes. Mode and tile writes set
 * the registers; the block functions then loop over the enabled planes, and single-byte accesses
 * go through them so both follow the same rules.
 */
#include "machine/grcg.h"

#include <cstring>

namespace machine {

void Grcg::write_mode(uint8_t mode) {
    mode_ = mode;
    next_tile_ = 0;
}

// The index wraps after the last plane, so a further write replaces the first tile.
void Grcg::write_tile(uint8_t tile) {
    tiles_[next_tile_] = tile;
    next_tile_ = (next_tile_ + 1) % plane_count;
}

// A single access is a block of one byte.
uint8_t Grcg::read(const Vram& vram, int addressed_plane, uint16_t offset) const {
    uint8_t byte = 0;
    read_block(vram, addressed_plane, offset, &byte, 1);
    return byte;
}

void Grcg::write(Vram& vram, uint16_t offset, uint8_t data) const {
    write_block(vram, offset, &data, 1);
}

void Grcg::read_block(const Vram& vram, int addressed_plane, uint16_t offset, uint8_t* dest,
                      uint16_t count) const {
    if (mode_ & mode_rmw) {
        std::memcpy(dest, vram.window(addressed_plane) + offset, count);
        return;
    }
    // Compare-read: a bit stays set where no enabled plane differs from its tile.
    std::memset(dest, 0, count);
    // dest gathers the differing bits and is inverted at the end. A single enabled plane holding
    // F0 with tile FF differs in 0F and reads as F0; with all planes disabled the result is FF.
    for (int plane = 0; plane < plane_count; ++plane) {
        if (!plane_enabled(plane)) continue;
        const uint8_t* bytes = vram.window(plane) + offset;
        const uint8_t tile = tiles_[plane];
        for (uint16_t i = 0; i < count; ++i)
            dest[i] |= static_cast<uint8_t>(bytes[i] ^ tile);
    }
    for (uint16_t i = 0; i < count; ++i)
        dest[i] = static_cast<uint8_t>(~dest[i]);
}

void Grcg::write_block(Vram& vram, uint16_t offset, const uint8_t* src, uint16_t count) const {
    bool rmw = (mode_ & mode_rmw) != 0;
    for (int plane = 0; plane < plane_count; ++plane) {
        if (!plane_enabled(plane)) continue;
        uint8_t* bytes = vram.window(plane) + offset;
        const uint8_t tile = tiles_[plane];
        if (rmw) {
            for (uint16_t i = 0; i < count; ++i) {
                // Old F0, data 3C, tile FF: C0 is kept, 3C comes from the tile, giving FC.
                bytes[i] = static_cast<uint8_t>((bytes[i] & ~src[i]) | (tile & src[i]));
            }
        } else {
            std::memset(bytes, tile, count);
        }
    }
}

void Grcg::reset() {
    mode_ = 0;
    tiles_ = {};
    next_tile_ = 0;
}

}  // namespace machine
