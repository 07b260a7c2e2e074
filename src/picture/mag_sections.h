// The comment block, header and palette of a MAG file, and where its three
// sections lie, every offset and size checked against the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "picture/mag_file.h"

namespace picture::mag {

// Bytes inside the file.
struct Span {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

struct Sections {
    MagComment comment;
    // Where the picture goes on the screen, and its size.
    int left = 0;
    int top = 0;
    int flag_bytes_per_line = 0;
    int lines = 0;
    // A picture of the 200-line modes, whose lines are each shown twice.
    bool two_hundred_lines = false;
    const uint8_t* palette = nullptr;  // 16 colours, G R B
    Span flag_a;                       // exactly the bytes its bits need
    Span flag_b;
    Span pixels;
};

// Finds the sections of a 16-colour file that fits the screen (a 200-line
// one in its upper half, where its lines go before they are doubled);
// anything else returns false with the reason in `why`.
bool find_sections(const uint8_t* file, size_t size, Sections& sections, std::string& why);

}  // namespace picture::mag
