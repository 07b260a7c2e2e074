#include "picture/mag_pixels.h"

#include "picture/mag_flags.h"

namespace picture::mag {

namespace {

// A flag byte holds the left cell's flag in its high half.
int flag_of(uint8_t flag_byte, int x) {
    return x % flag_byte_cells == 0 ? flag_byte >> 4 : flag_byte & 15;
}

int copy_flag(const CellGrid& grid, int x, int y) {
    const uint16_t cell = grid.at(x, y);
    for (const uint8_t flag : customary_order) {
        if (CellGrid::has_source(x, y, flag) && grid.source(x, y, flag) == cell) return flag;
    }
    return 0;
}

}  // namespace

bool decode_cells(const Sections& sections, CellGrid& grid, std::string& why) {
    grid.cells_per_line = sections.flag_bytes_per_line * flag_byte_cells;
    grid.lines = sections.lines;
    grid.cells.assign(static_cast<size_t>(grid.cells_per_line) * static_cast<size_t>(grid.lines),
                      0);
    FlagReader flags(sections.flag_a, sections.flag_b, sections.flag_bytes_per_line);
    const Span pixels = sections.pixels;
    size_t pixel_at = 0;
    for (int y = 0; y < grid.lines; ++y) {
        if (!flags.next_line()) {
            why = "flag B is shorter than flag A asks for (" +
                  std::to_string(sections.flag_b.size) + " bytes, used up at line " +
                  std::to_string(y) + ")";
            return false;
        }
        for (int x = 0; x < grid.cells_per_line; ++x) {
            const int flag = flag_of(flags.line()[static_cast<size_t>(x / flag_byte_cells)], x);
            if (flag != 0) {
                grid.at(x, y) = grid.source(x, y, flag);
                continue;
            }
            if (pixels.size - pixel_at < cell_bytes) {
                why = "the pixel data runs out (" + std::to_string(pixels.size) +
                      " bytes, used up at line " + std::to_string(y) + ")";
                return false;
            }
            grid.at(x, y) =
                static_cast<uint16_t>(pixels.data[pixel_at] << 8 | pixels.data[pixel_at + 1]);
            pixel_at += cell_bytes;
        }
    }
    return true;
}

EncodedCells encode_cells(const CellGrid& grid) {
    EncodedCells encoded;
    for (int y = 0; y < grid.lines; ++y) {
        for (int x = 0; x < grid.cells_per_line; x += flag_byte_cells) {
            uint8_t flag_byte = 0;
            for (int half = 0; half < flag_byte_cells; ++half) {
                const int flag = copy_flag(grid, x + half, y);
                flag_byte = static_cast<uint8_t>(flag_byte << 4 | flag);
                if (flag != 0) continue;
                const uint16_t cell = grid.at(x + half, y);
                encoded.pixels.push_back(static_cast<uint8_t>(cell >> 8));
                encoded.pixels.push_back(static_cast<uint8_t>(cell));
            }
            encoded.flag_bytes.push_back(flag_byte);
        }
    }
    return encoded;
}

}  // namespace picture::mag
