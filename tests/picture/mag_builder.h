// MAG files put together section by section in the tests, as the format
// lays them out, without the codec they test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct MagParts {
    std::string user_name = std::string(18, ' ');
    std::string comment;
    uint8_t screen_mode = 0;
    uint16_t x0 = 0, y0 = 0, x1 = 639, y1 = 399;
    std::vector<uint8_t> palette = std::vector<uint8_t>(48, 0);  // G R B bytes
    std::vector<uint8_t> flag_a;
    std::vector<uint8_t> flag_b;
    std::vector<uint8_t> pixels;
};

struct MagBytes {
    std::vector<uint8_t> bytes;
    size_t header_at = 0;  // where the 32-byte header starts

    // A header field, at its offset in the header.
    void set_word(size_t field, uint16_t value);
    void set_double_word(size_t field, uint32_t value);
};

// "MAKI02  PC98", the user name, the comment and 1Ah, then the header, the
// palette, flag A, flag B and the pixel data in that order.
MagBytes build_mag(const MagParts& parts);

// Flag A, flag B and the pixel data of a picture given as rows of hex-digit
// pixels, with every cell's flag given as lines of hex digits (one a cell of
// four pixels): a cell of flag 0 goes into the pixel data.
void fill_sections(const std::vector<std::string>& flag_lines,
                   const std::vector<std::string>& pixel_rows, MagParts& parts);

// A picture of six cells a line and 17 lines, placed at 13,3 to 29,19
// (8,3 to 31,19 once x is rounded out to whole flag bytes): cells of the pixel
// data, a copy from each of the 15 positions, lines 13 and 14 with the same
// flags (so flag A is 0 for all of line 14), and 51 bits of flag A. Every
// copied cell is the only copy of its source, and every cell of the pixel data
// is different and not colour 0, so a copy from the wrong place shows.
extern const std::vector<std::string> hand_flag_lines;
extern const std::vector<std::string> hand_pixel_rows;
constexpr int hand_left = 8;
constexpr int hand_top = 3;
// Its palette bytes: colour level in the high half, something else below.
std::vector<uint8_t> hand_palette_bytes();
MagParts hand_built_parts();

}  // namespace test
