// The PNG writer against the PNG library writing the same picture with the
// same settings: the files must be the same bytes, since pictures written
// before are compared with those written now.
#include "machine/picture/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <random>
#include <vector>

#include "machine/picture/plane_rows.h"

namespace {

using Bytes = std::vector<uint8_t>;

// What a stream of a file holds once it is closed.
template <typename Write>
Bytes written(Write write) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    EXPECT_TRUE(write(file));
    std::fclose(file);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

void on_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// The picture as the PNG library writes it: depth 4, 16 entries, level 1,
// rows not filtered.
bool library_encode(std::FILE* file, const picture::Picture& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture::width, picture::height, 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
        const picture::Rgb c = picture::palette_entry(picture.palette, i);
        colours[i] = {c.red, c.green, c.blue};
    }
    png_set_PLTE(png, info, colours, 16);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    uint8_t row[picture::packed_row_bytes];
    for (int y = 0; y < picture::height; ++y) {
        picture::pack_row(picture.planes.data(), y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

Bytes ours(const picture::Picture& picture) {
    return written([&](std::FILE* file) {
        std::string error;
        return picture::encode_png(file, picture, error);
    });
}

Bytes library(const picture::Picture& picture) {
    return written([&](std::FILE* file) { return library_encode(file, picture); });
}

// The first `noisy` bytes of the planes random, the rest runs of one value
// at a time: from nearly all flat to nothing but noise.
picture::Picture test_picture(unsigned seed, size_t noisy) {
    std::mt19937 random(seed);
    picture::Picture p;
    uint8_t run = 0;
    for (size_t i = 0; i < p.planes.size(); ++i) {
        if (i % 97 == 0) run = static_cast<uint8_t>(random());
        p.planes[i] = i < noisy ? static_cast<uint8_t>(random()) : run;
    }
    for (uint8_t& level : p.palette)
        level = static_cast<uint8_t>(random() % 16);
    return p;
}

// Flat runs, and `flips` bytes among them (chosen by `seed`) with their
// lowest bit changed.
picture::Picture flipped_bits(size_t flips, unsigned seed) {
    picture::Picture p = test_picture(3, 0);
    std::mt19937 random(seed);
    for (size_t n = 0; n < flips; ++n)
        p.planes[random() % p.planes.size()] ^= 1;
    return p;
}

// The size of the last IDAT chunk of a file of ours.
size_t last_idat_bytes(const Bytes& file) {
    size_t at = 8;
    size_t last = 0;
    while (at + 8 <= file.size()) {
        const size_t length = size_t{file[at]} << 24 | size_t{file[at + 1]} << 16 |
                              size_t{file[at + 2]} << 8 | file[at + 3];
        if (std::equal(file.begin() + static_cast<long>(at) + 4,
                       file.begin() + static_cast<long>(at) + 8, "IDAT")) {
            last = length;
        }
        at += 12 + length;
    }
    return last;
}

TEST(PngEncoderTest, WritesTheBytesThePngLibraryWrites) {
    const size_t noise[] = {0, 1, 5000, 8000, 30000, 128000};
    for (size_t noisy : noise) {
        const picture::Picture p = test_picture(static_cast<unsigned>(noisy), noisy);
        EXPECT_EQ(ours(p), library(p)) << noisy << " noisy bytes";
    }
}

// A stream that fills its last chunk exactly (this picture's does) ends
// with that chunk, as the library writes it, without an empty one after it.
TEST(PngEncoderTest, AStreamOfWholeChunksEndsWithItsLastFullChunk) {
    const picture::Picture p = flipped_bits(2436, 8);
    const Bytes file = ours(p);
    ASSERT_EQ(last_idat_bytes(file), picture::idat_chunk_bytes)
        << "the picture no longer fills its chunks";
    EXPECT_EQ(file, library(p));
}

}  // namespace
