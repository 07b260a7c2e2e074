// The pictures a soak session starts from and loads as the frame file, drawn
// from its random numbers: noise, flat shapes, stairs, and nothing.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace soak {

// A frame file's bytes: the four planes B R G I.
std::vector<uint8_t> random_picture(std::mt19937& random);

}  // namespace soak
