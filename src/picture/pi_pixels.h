// A Pi bitstream to the colour indices of its pixels and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picture::pi {

// The width x height indices, line after line, of the bitstream `data`. A
// stream that ends before the picture is whole, or holds a length code that
// no picture needs, returns false with the reason in `why`.
bool decode_pixels(const uint8_t* data, size_t size, int width, int height,
                   std::vector<uint8_t>& pixels, std::string& why);

// The bitstream of width x height indices (width at least 2), with the
// longest copy found at each place, ended by 32 0 bits after its last byte
// as the format's own savers end it.
std::vector<uint8_t> encode_pixels(const std::vector<uint8_t>& pixels, int width, int height);

}  // namespace picture::pi
