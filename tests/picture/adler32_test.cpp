#include "picture/adler32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace {

// The checksum zlib gives, for lengths about every block and run boundary,
// from the start and carried on from other values, on bytes of every value
// (all 0xff is the largest sum the lanes must hold).
TEST(Adler32Test, GivesZlibsChecksumForEveryLengthAndStart) {
    std::mt19937 random(21);
    std::vector<uint8_t> noise(70000);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    std::vector<uint8_t> full(70000, 0xff);
    const size_t lengths[] = {0, 1, 15, 16, 17, 31, 4095, 4096, 4097, 5552, 5553, 65536, 70000};
    const uint32_t starts[] = {1, 0, 65520u << 16 | 65520u, 0x12345678 % 65521};
    for (const std::vector<uint8_t>* bytes : {&noise, &full}) {
        for (size_t length : lengths) {
            for (uint32_t start : starts) {
                const auto expected =
                    static_cast<uint32_t>(adler32(start, bytes->data(), static_cast<uInt>(length)));
                EXPECT_EQ(picture::adler32_update(start, bytes->data(), length), expected)
                    << length << " bytes from " << start;
            }
        }
    }
    // In pieces, as a stream arrives.
    uint32_t adler = picture::adler32_start;
    for (size_t at = 0; at < noise.size(); at += 1000)
        adler = picture::adler32_update(adler, noise.data() + at,
                                        std::min<size_t>(1000, noise.size() - at));
    EXPECT_EQ(adler, adler32(1, noise.data(), static_cast<uInt>(noise.size())));
}

}  // namespace
