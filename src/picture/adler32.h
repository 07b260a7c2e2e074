// The Adler-32 checksum of zlib streams, thirty-two bytes at a time where the
// processor has the vector instructions for it: the PNG reader and writer
// take it over from zlib, which sums a byte at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace picture {

constexpr uint32_t adler32_start = 1;

// The checksum `adler` carried on over `size` more bytes.
uint32_t adler32_update(uint32_t adler, const uint8_t* bytes, size_t size);

}  // namespace picture
