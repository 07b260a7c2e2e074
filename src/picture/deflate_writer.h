// A deflate stream (without the zlib wrapper) of a whole buffer, made for
// the image data of pictures of flat colour areas: a byte sequence is looked
// for first at the byte before (a run), then at the same place a row up,
// then at the last place a hash of its first four bytes was seen; the longest
// is taken, and the search skips what it covers. Blocks carry codes made for
// their own symbols, or are stored where that is shorter. The same input
// always gives the same stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picture {

// `size` bytes of rows of `row_bytes` each, deflated onto the end of `out`
// (rows longer than the window are not looked for a row up).
void deflate_rows(const uint8_t* data, size_t size, size_t row_bytes, std::vector<uint8_t>& out);

}  // namespace picture
