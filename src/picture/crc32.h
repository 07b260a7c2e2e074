// The CRC-32 of PNG chunks (zlib's crc32), sixteen bytes at a time by
// carry-less multiplication where the processor has it: the PNG reader
// checks one for every chunk and the writer makes one, and zlib's own takes
// a few times longer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace picture {

// The CRC of `size` bytes, from that of the bytes before them (0 for none).
uint32_t crc32_update(uint32_t crc, const uint8_t* bytes, size_t size);

}  // namespace picture
