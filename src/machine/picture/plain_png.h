// The PNGs this program writes, and most pictures of 16 colours: the screen's size,
// palette, depth 4, not interlaced, of the chunks IHDR, PLTE, IDAT and IEND
// only. libpng inflates the image data a row at a time, and for rows this
// short that costs most of the reading; here the data is inflated in one go.
#pragma once

#include <cstddef>
#include <cstdint>

#include "machine/picture/picture.h"

namespace picture {

// Reads a whole file of that form into `picture` (planes and palette).
// Returns false, with `picture` untouched, for anything else and for any
// file that is not perfectly formed (a bad checksum, too little or too much
// data, chunks out of order): libpng reads those, so that its results and
// its refusals stay the only ones.
bool read_plain_png(const uint8_t* file, size_t size, Picture& picture);

}  // namespace picture
