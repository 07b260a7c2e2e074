// The 16 hardware palette registers the monitor shows: 48 bytes, G R B per
// colour, each a level 0..15. Port A8h selects a colour, AAh, ACh and AEh set
// its green, red and blue.
#pragma once

#include <cstdint>

#include "picture/power_on_palette.h"

namespace machine {

constexpr int palette_colours = 16;
constexpr uint32_t palette_bytes = 48;

class PaletteRegisters {
  public:
    explicit PaletteRegisters(uint8_t* storage) : storage_(storage) {}

    const uint8_t* bytes() const { return storage_; }
    uint8_t* bytes() { return storage_; }
    // Copies 48 bytes G R B, each masked to 0..15.
    void set_all(const uint8_t* grb);
    // The power-on values (the system's built-in 16 colours).
    void set_default();

    void write_index(uint8_t value) { index_ = value & 0x0f; }
    void write_green(uint8_t value) { set(0, value); }
    void write_red(uint8_t value) { set(1, value); }
    void write_blue(uint8_t value) { set(2, value); }

  private:
    void set(int component, uint8_t value) { storage_[index_ * 3 + component] = value & 0x0f; }

    uint8_t* storage_ = nullptr;
    uint8_t index_ = 0;
};

// The registers after power-on: the picture files' palette of that name.
using picture::power_on_palette;

}  // namespace machine
