// The PNGs this program writes, and most pictures of 16 colours from other
// programs: the screen's size, not interlaced, either palette of depth 4 or 8-bit RGB,
// of the chunks IHDR, PLTE (the palette form only), IDAT, IEND and a few
// ancillary chunks that change nothing of the pixels. libpng inflates and
// copies the image data a row at a time, which for these pictures costs most
// of the reading; here the file is read whole, its image data inflated by a
// reader of our own (which takes exactly the streams zlib takes) a stretch
// at a time, and each row goes into the planes as soon as it is whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/picture.h"

namespace picture {

// Reads a whole file of that form into `picture` (planes and palette).
// Returns false for anything else and for any file that is not perfectly
// formed (a bad checksum, too little or too much data, chunks out of order),
// and for an RGB picture of more than 16 colours: libpng reads those, so
// that its results and its refusals stay the only ones. The planes may then
// hold rows of the file; the palette is as it was.
bool read_plain_png(const uint8_t* file, size_t size, Picture& picture);

}  // namespace picture
