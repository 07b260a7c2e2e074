// The layout of a MAG file, shared by its reader and its writer.
//
// A file is a comment block ("MAKI02  ", a 4-byte machine code, an 18-byte
// user name and a comment, ended by 1Ah), then a 32-byte header whose offsets
// count from its own first byte, the palette (16 colours G R B, the level in
// each byte's high half) right after it, and three sections: flag A, flag B
// and the pixel data.
//
// The picture is cut into cells of four pixels (two bytes of pixel data, the
// left pixel in the high half of the first byte). Every cell has a 4-bit flag:
// 0 takes the cell's two bytes from the pixel data, 1..15 copies the cell at
// one of 15 positions to the left or above. The flags of two cells make a flag
// byte; a line's flag bytes are kept as the exclusive-or with the line above,
// and flag A holds one bit per flag byte (high bit first): 1 when that
// exclusive-or is not 0 and flag B holds it, 0 when the byte is the one above.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/mag_file.h"
#include "picture/picture.h"

namespace picture::mag {

constexpr char signature[] = "MAKI02  ";
constexpr size_t signature_bytes = 8;
constexpr char machine_code_pc98[] = "PC98";
constexpr size_t machine_code_bytes = 4;
constexpr size_t user_name_bytes = mag_user_name_bytes;
constexpr size_t user_name_at = signature_bytes + machine_code_bytes;
constexpr uint8_t comment_end = 0x1a;

constexpr size_t header_bytes = 32;

// Fields of the header, by their offset in it. Words and double words are
// little-endian; x1 and y1 are the last pixel's, inclusive.
constexpr size_t field_machine_code = 1;  // 0 for the PC-98
constexpr size_t field_screen_mode = 3;
constexpr size_t field_x0 = 4;
constexpr size_t field_y0 = 6;
constexpr size_t field_x1 = 8;
constexpr size_t field_y1 = 10;
constexpr size_t field_flag_a_offset = 12;
constexpr size_t field_flag_b_offset = 16;
constexpr size_t field_flag_b_size = 20;
constexpr size_t field_pixels_offset = 24;
constexpr size_t field_pixels_size = 28;

// Bits of the screen mode.
constexpr uint8_t mode_200_lines = 0x01;
constexpr uint8_t mode_8_colours = 0x02;
constexpr uint8_t mode_256_colours = 0x80;

constexpr int cell_pixels = 4;
constexpr int cell_bytes = 2;
constexpr int flag_byte_cells = 2;
// x0 is rounded down and x1 up to a whole flag byte's pixels.
constexpr int flag_byte_pixels = flag_byte_cells * cell_pixels;

// Where the flag value's cell is copied from: whole cells to the left and
// lines up. Flag 0 is a cell of the pixel data.
struct Position {
    int cells_left;
    int lines_up;
};
constexpr std::array<Position, 16> positions = {{
    {0, 0},
    {1, 0},
    {2, 0},
    {4, 0},
    {0, 1},
    {1, 1},
    {0, 2},
    {1, 2},
    {2, 2},
    {0, 4},
    {1, 4},
    {2, 4},
    {0, 8},
    {1, 8},
    {2, 8},
    {0, 16},
}};
// The order in which an encoder customarily tries the positions, nearest
// and most often useful first; the first that matches is taken.
constexpr std::array<uint8_t, 15> customary_order = {1, 4,  5,  6,  7,  9, 10, 2,
                                                     8, 11, 12, 13, 14, 3, 15};

// A picture's cells, line by line, each as its two bytes of pixel data (the
// first in the high half).
struct CellGrid {
    int cells_per_line = 0;
    int lines = 0;
    std::vector<uint16_t> cells;

    size_t index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(cells_per_line) +
               static_cast<size_t>(x);
    }
    uint16_t& at(int x, int y) { return cells[index(x, y)]; }
    uint16_t at(int x, int y) const { return cells[index(x, y)]; }
    // Whether the cell a flag copies lies inside the picture.
    static bool has_source(int x, int y, int flag) {
        return x >= positions[flag].cells_left && y >= positions[flag].lines_up;
    }
    // The cell a flag copies; cells outside the picture read as colour 0.
    uint16_t source(int x, int y, int flag) const {
        if (!has_source(x, y, flag)) return 0;
        return at(x - positions[flag].cells_left, y - positions[flag].lines_up);
    }
};

inline uint16_t word_at(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}
inline uint32_t double_word_at(const uint8_t* bytes) {
    return static_cast<uint32_t>(word_at(bytes)) | static_cast<uint32_t>(word_at(bytes + 2)) << 16;
}

}  // namespace picture::mag
