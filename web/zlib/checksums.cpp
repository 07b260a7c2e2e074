#include <zlib.h>

#include <array>
#include <cstdint>

namespace {

// The reflected polynomial of CRC-32 (PNG, zlib, gzip).
constexpr uint32_t crc_polynomial = 0xedb88320u;
constexpr uint32_t adler_modulus = 65521;

constexpr std::array<uint32_t, 256> crc_table() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? crc_polynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crc_bytes = crc_table();

}  // namespace

extern "C" uLong crc32(uLong crc, const Bytef* bytes, uInt length) {
    if (bytes == nullptr) return 0;
    uint32_t c = static_cast<uint32_t>(crc) ^ 0xffffffffu;
    for (uInt i = 0; i < length; ++i)
        c = crc_bytes[(c ^ bytes[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

extern "C" uLong adler32(uLong adler, const Bytef* bytes, uInt length) {
    if (bytes == nullptr) return 1;
    uint32_t a = static_cast<uint32_t>(adler) & 0xffff;
    uint32_t b = static_cast<uint32_t>(adler) >> 16;
    // 5552 bytes are the most whose sums fit 32 bits before a reduction.
    constexpr uInt run = 5552;
    while (length > 0) {
        const uInt n = length < run ? length : run;
        for (uInt i = 0; i < n; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= adler_modulus;
        b %= adler_modulus;
        bytes += n;
        length -= n;
    }
    return b << 16 | a;
}
