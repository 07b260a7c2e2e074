// The PNGs this program writes: the screen's size, palette of 16 entries, depth 4,
// rows unfiltered, the image data deflated at the fastest level in one zlib
// stream and cut into IDAT chunks of 8192 bytes. Pictures of flat colour
// areas pack nearly as well at that level as at the default, in a fraction
// of the time, and predicting packed indices from their neighbours gains
// nothing. The stream is deflated without its zlib wrapper, which is
// written here with a checksum of its own, faster than zlib's.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "machine/picture/picture.h"

namespace picture {

constexpr size_t idat_chunk_bytes = 8192;

// False, with the reason in `error`, when the stream cannot be deflated or
// written.
bool encode_png(std::FILE* file, const Picture& picture, std::string& error);

}  // namespace picture
