#include "machine/vram.h"

#include <cstring>

namespace machine {

namespace {

constexpr int bytes_per_row = 80;

uint32_t byte_of(int x, int y) {
    return static_cast<uint32_t>(y * bytes_per_row + x / 8);
}
uint8_t bit_of(int x) {
    return static_cast<uint8_t>(0x80 >> (x % 8));
}

}  // namespace

int Vram::pixel(int x, int y) const {
    int colour = 0;
    for (int plane = 0; plane < plane_count; ++plane) {
        if (window(plane)[byte_of(x, y)] & bit_of(x)) colour |= 1 << plane;
    }
    return colour;
}

void Vram::set_pixel(int x, int y, int colour) {
    for (int plane = 0; plane < plane_count; ++plane) {
        uint8_t& byte = window(plane)[byte_of(x, y)];
        if (colour & (1 << plane)) {
            byte = static_cast<uint8_t>(byte | bit_of(x));
        } else {
            byte = static_cast<uint8_t>(byte & ~bit_of(x));
        }
    }
}

void Vram::clear() {
    std::memset(storage_, 0, vram_bytes);
}

}  // namespace machine
