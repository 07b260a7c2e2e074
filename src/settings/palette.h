// The palette the colour shades are derived from.
#pragma once

#include <cstdint>

#include "shades/default_palette.h"

namespace settings {

constexpr int palette_bytes = shades::palette_bytes;  // 16 entries of G, R, B, each 0..15

using shades::default_palette;
// Into the resident palette program's block in DOS memory, used in place, or
// default_palette.
extern const uint8_t* active_palette;

void find_resident_palette();
// Writes `grb` into the resident palette program's table, as that program's
// own command does when a picture with other colours is put on screen;
// nothing without a resident palette.
void set_resident_palette(const uint8_t* grb);
void reset_palette();

}  // namespace settings
