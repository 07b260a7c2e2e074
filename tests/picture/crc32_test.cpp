#include "picture/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace {

// The CRC zlib gives, for every length about the 16- and 64-byte steps of
// the folded form and longer ones, from any place of the bytes (loads that
// are not aligned) and carried on from other values.
TEST(Crc32Test, GivesZlibsCrcForEveryLengthPlaceAndStart) {
    std::mt19937 random(32);
    std::vector<uint8_t> noise(70000);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    std::vector<uint8_t> full(70000, 0xff);
    const uint32_t starts[] = {0, 0xffffffff, 0x12345678};
    for (const std::vector<uint8_t>* bytes : {&noise, &full}) {
        for (size_t length = 0; length <= 300; ++length) {
            for (size_t place : {0, 1, 13}) {
                for (uint32_t start : starts) {
                    const uint8_t* from = bytes->data() + place;
                    EXPECT_EQ(picture::crc32_update(start, from, length),
                              crc32(start, from, static_cast<uInt>(length)))
                        << length << " bytes at " << place << " from " << start;
                }
            }
        }
        for (size_t length : {4095u, 4096u, 10240u, 65536u, 69999u}) {
            EXPECT_EQ(picture::crc32_update(0, bytes->data(), length),
                      crc32(0, bytes->data(), static_cast<uInt>(length)))
                << length << " bytes";
        }
    }
    // In pieces, as chunks are checked.
    uint32_t crc = 0;
    for (size_t at = 0; at < noise.size(); at += 1000)
        crc = picture::crc32_update(crc, noise.data() + at,
                                    std::min<size_t>(1000, noise.size() - at));
    EXPECT_EQ(crc, crc32(0, noise.data(), static_cast<uInt>(noise.size())));
}

}  // namespace
