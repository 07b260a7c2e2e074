#include "machine/palette_registers.h"

#include <cstring>

namespace machine {

void PaletteRegisters::set_all(const uint8_t* grb) {
    for (uint32_t i = 0; i < palette_bytes; ++i)
        storage_[i] = grb[i] & 0x0f;
}

void PaletteRegisters::set_default() {
    std::memcpy(storage_, power_on_palette, palette_bytes);
}

}  // namespace machine
