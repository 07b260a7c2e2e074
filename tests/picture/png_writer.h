// A small PNG encoder of its own (stored deflate blocks, no filtering), so
// the tests build PNGs of every colour type without the library they test.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

enum class PngColour : uint8_t { gray = 0, rgb = 2, indexed = 3, gray_alpha = 4, rgba = 6 };

struct PngImage {
    uint32_t width = 640;
    uint32_t height = 400;
    PngColour colour = PngColour::rgb;
    uint8_t bit_depth = 8;
    // Each row's bytes, packed as the colour type and depth say.
    std::vector<std::vector<uint8_t>> rows;
    std::vector<std::array<uint8_t, 3>> palette;  // R G B, indexed only
    std::vector<uint8_t> transparency;            // a tRNS chunk's data, if any
    // Zero bytes the image data goes on with after the last row.
    size_t data_after_rows = 0;
};

std::vector<uint8_t> encode_png(const PngImage& image);
void write_png_file(const std::string& path, const PngImage& image);

}  // namespace test
