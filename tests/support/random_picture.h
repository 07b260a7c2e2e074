// A picture of random plane bytes and palette levels, the same for a seed:
// for the tests of the picture files and of what carries them.
#pragma once

#include <cstdint>
#include <random>

#include "picture/picture.h"

namespace test {

inline picture::Picture random_picture(unsigned seed) {
    std::mt19937 random(seed);
    picture::Picture p;
    for (uint8_t& byte : p.planes)
        byte = static_cast<uint8_t>(random());
    for (uint8_t& level : p.palette)
        level = static_cast<uint8_t>(random() % 16);
    return p;
}

}  // namespace test
