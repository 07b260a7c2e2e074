// Rows of packed 4-bit colour indices, as an indexed PNG of depth 4 holds
// them (two pixels a byte, the left one in the high half), to and from the
// four planes B R G I: each pixel's index has bit p from plane p.
#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/picture.h"

namespace picture {

constexpr size_t packed_row_bytes = width / 2;

// Row y of the planes as packed_row_bytes of indices.
void pack_row(const uint8_t* planes, int y, uint8_t* row);
// packed_row_bytes of indices into row y of the planes.
void unpack_row(const uint8_t* row, uint8_t* planes, int y);

}  // namespace picture
