// A deflate stream (without the zlib wrapper) held whole in memory, inflated
// into a window of its own and handed on a stretch at a time, so that what
// it inflates to is never held whole. It takes and refuses the same streams
// as zlib's inflate with a 32 KiB window, which the PNG library reads with:
// a stream this reads, the library reads as the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace picture {

// The next bytes of the stream, in order; false stops it.
using InflatedBytes = std::function<bool(const uint8_t* bytes, size_t size)>;

// The stream at `data` inflated through `sink`, at most `most_bytes` of it.
// True when it ends within `size` bytes, its last block whole; `used` is then
// how many bytes it took, up to the end of its last byte. False for a stream
// zlib refuses, one cut short or longer than `most_bytes`, and the sink's
// refusal.
bool inflate_stream(const uint8_t* data, size_t size, size_t most_bytes, const InflatedBytes& sink,
                    size_t& used);

}  // namespace picture
