/*
 * Spreads each 4-bit colour over the planes, one bit per plane at the same byte offset and mask.
 */
#include "machine/vram.h"

#include <cstring>

namespace machine {

int Vram::pixel(int x, int y) const {
    int colour = 0;
    for (int plane = 0; plane < plane_count; ++plane) {
        // Plane p supplies bit p: a dot set in planes 0 and 2 reads as 1 + 4 = 5.
        if (window(plane)[picture::pixel_byte(x, y)] & picture::pixel_bit(x)) colour |= 1 << plane;
    }
    return colour;
}

void Vram::set_pixel(int x, int y, int colour) {
    for (int plane = 0; plane < plane_count; ++plane) {
        uint8_t& byte = window(plane)[picture::pixel_byte(x, y)];
        const uint8_t bit = picture::pixel_bit(x);
        byte = static_cast<uint8_t>((colour & (1 << plane)) ? (byte | bit) : (byte & ~bit));
    }
}

void Vram::clear() {
    std::memset(storage_, 0, vram_bytes);
}

}  // namespace machine
