// The cells of a MAG picture from its flags and pixel data, and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture/mag_format.h"
#include "picture/mag_sections.h"

namespace picture::mag {

// Every cell of the picture the sections describe into `grid`; false, with
// the reason in `why`, when flag B or the pixel data runs out.
bool decode_cells(const Sections& sections, CellGrid& grid, std::string& why);

struct EncodedCells {
    std::vector<uint8_t> flag_bytes;  // every line's, line after line
    std::vector<uint8_t> pixels;      // the cells no position could copy
};
// Each cell copies the first position, in the customary order, that holds
// the same two bytes inside the picture; a cell no position matches goes
// into the pixel data.
EncodedCells encode_cells(const CellGrid& grid);

}  // namespace picture::mag
