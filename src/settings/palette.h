// The palette the colour shades are derived from.
#pragma once

#include <cstdint>

namespace settings {

constexpr int palette_bytes = 48;  // 16 entries of G, R, B, each 0..15

extern const uint8_t default_palette[palette_bytes];
// Into the resident palette program's block in DOS memory, used in place, or
// default_palette.
extern const uint8_t* active_palette;

void find_resident_palette();
void reset_palette();

}  // namespace settings
