// How much of a PNG's image data comes after the picture's last row. libpng
// inflates the whole stream to its end once the last row is read, and a
// stream may go on far past the picture: a few megabytes of it inflate to
// gigabytes. Measured before libpng reads the rows, so that such a file is
// refused in the time it takes to inflate the picture itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace picture {

struct ImageForm {
    uint32_t width = 0;
    uint32_t height = 0;
    int bit_depth = 8;
    int channels = 1;
    bool interlaced = false;
};

// The bytes the image's rows inflate to, filter bytes included.
uint64_t image_data_bytes(const ImageForm& form);

// Reads up to `count` bytes of the file on from where the last read ended.
using ReadBytes = std::function<size_t(uint8_t* out, size_t count)>;

// The compressed bytes of the IDAT chunks of a PNG (`read` gives it from its
// start) after those that inflate to `image_bytes`, counted up to `limit` + 1
// at most. 0 where the data ends before (libpng then says what is wrong).
uint64_t image_data_after_rows(const ReadBytes& read, uint64_t image_bytes, uint64_t limit);

}  // namespace picture
