// The PNGs this program writes: the screen's size, palette of 16 entries,
// depth 4, rows unfiltered (predicting packed indices from their neighbours
// gains nothing), the image data in one zlib stream of our own deflate
// writer, which finds the runs and repeated rows of pictures of flat colour
// areas in a fraction of the time a general compressor takes, in one IDAT
// chunk. The file is made in memory and written at once.
#pragma once

#include <cstdio>
#include <string>

#include "picture/picture.h"

namespace picture {

// False, with the reason in `error`, when the file cannot be written.
bool encode_png(std::FILE* file, const Picture& picture, std::string& error);

}  // namespace picture
