// A PNG of any bytes, read by the plain reader of the program's own PNGs and
// by the picture library's import (the plain reader first, libpng for the
// rest): whatever the plain reader takes, libpng reads as the same picture
// (the file with one byte after its end, which the plain reader declines);
// a picture read is written and read back unchanged; a refusal names the file.
#include <zlib.h>

#include <cstring>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/program_run.h"
#include "picture/picture.h"
#include "picture/plain_png.h"
#include "picture/png_io.h"

namespace {

void put_u32(fuzz::Input& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void put_chunk(fuzz::Input& out, const char* type, const fuzz::Input& data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, static_cast<uint32_t>(
                     crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A PNG of the screen's size whose rows (filter byte included) are `row`.
fuzz::Input png_file(uint8_t colour_type, uint8_t depth, const fuzz::Input& row,
                     const fuzz::Input& palette) {
    fuzz::Input image;
    for (int y = 0; y < picture::height; ++y)
        image.insert(image.end(), row.begin(), row.end());
    uLongf packed_size = compressBound(static_cast<uLong>(image.size()));
    fuzz::Input packed(packed_size);
    compress2(packed.data(), &packed_size, image.data(), static_cast<uLong>(image.size()), 9);
    packed.resize(packed_size);
    fuzz::Input file = {137, 80, 78, 71, 13, 10, 26, 10};
    fuzz::Input header = {0,
                          0,
                          picture::width >> 8,
                          picture::width & 0xff,
                          0,
                          0,
                          picture::height >> 8,
                          picture::height & 0xff,
                          depth,
                          colour_type,
                          0,
                          0,
                          0};
    put_chunk(file, "IHDR", header);
    if (!palette.empty()) put_chunk(file, "PLTE", palette);
    put_chunk(file, "IDAT", packed);
    put_chunk(file, "IEND", {});
    return file;
}

fuzz::Input row_of(size_t bytes, uint8_t filter, uint8_t step) {
    fuzz::Input row(bytes + 1);
    row[0] = filter;
    for (size_t i = 1; i <= bytes; ++i)
        row[i] = static_cast<uint8_t>((i / 16) * step);
    return row;
}

bool read_png_file(const std::string& path, const uint8_t* data, size_t size,
                   picture::Picture& picture, std::string& error) {
    fuzz::write_file(path, data, size);
    return picture::read_png(path, picture, error);
}

}  // namespace

namespace fuzz {

std::vector<Input> seeds() {
    Input palette;
    for (int i = 0; i < 16; ++i) {
        palette.insert(palette.end(),
                       {static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i * 17),
                        static_cast<uint8_t>(i * 8)});
    }
    constexpr size_t w = picture::width;
    return {
        png_file(3, 4, row_of(w / 2, 0, 0x11), palette),  // the program's own form
        png_file(3, 4, row_of(w / 2, 1, 0x23), palette),  // filtered rows
        png_file(3, 8, row_of(w, 0, 1), palette),         // one byte an index
        png_file(2, 8, row_of(w * 3, 0, 0x40), {}),       // RGB
        png_file(0, 8, row_of(w, 2, 0x10), {}),           // grey
        png_file(6, 8, row_of(w * 4, 0, 0x40), {}),       // RGB with alpha
        png_file(2, 16, row_of(w * 6, 0, 0x40), {}),      // 16-bit RGB
        png_file(3, 4, row_of(w / 2, 0, 0x11), {}),       // no palette
    };
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::scratch_directory() + "/fuzz.png";
    picture::Picture plain;
    const bool plain_read = picture::read_plain_png(data, size, plain);

    picture::Picture imported;
    std::string error;
    const bool read = read_png_file(path, data, size, imported, error);
    if (!read) FUZZ_CHECK(error.rfind(path + ": ", 0) == 0);
    if (plain_read) {
        FUZZ_CHECK(read);
        FUZZ_CHECK(imported.planes == plain.planes && imported.palette == plain.palette);
        fuzz::Input longer(data, data + size);
        longer.push_back(0);
        picture::Picture by_libpng;
        FUZZ_CHECK(!picture::read_plain_png(longer.data(), longer.size(), by_libpng));
        FUZZ_CHECK(read_png_file(path, longer.data(), longer.size(), by_libpng, error));
        FUZZ_CHECK(by_libpng.planes == plain.planes && by_libpng.palette == plain.palette);
    }
    if (read) {
        FUZZ_CHECK(imported.planes.size() == picture::frame_bytes);
        for (uint8_t level : imported.palette)
            FUZZ_CHECK(level <= 15);
        FUZZ_CHECK(picture::write_png(path, imported, error));
        picture::Picture again;
        FUZZ_CHECK(picture::read_png(path, again, error));
        FUZZ_CHECK(again.planes == imported.planes && again.palette == imported.palette);
    }
    return 0;
}
