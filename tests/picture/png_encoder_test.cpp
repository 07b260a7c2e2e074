// The PNG writer, read back by the PNG library: the planes and the palette
// written are the ones it reads, the same picture gives the same bytes, and
// the image data packs at least about as well as zlib's fastest level packs
// the same rows.
#include "picture/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "picture/plane_rows.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes written_file(const picture::Picture& picture) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    std::string error;
    EXPECT_TRUE(picture::encode_png(file, picture, error));
    std::fclose(file);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

struct MemoryFile {
    const Bytes* bytes;
    size_t at = 0;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t size) {
    auto* file = static_cast<MemoryFile*>(png_get_io_ptr(png));
    if (file->bytes->size() - file->at < size) png_error(png, "past the end");
    std::copy_n(file->bytes->begin() + static_cast<long>(file->at), size, out);
    file->at += size;
}

void on_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// The file as the PNG library reads it: packed rows of depth 4 and the
// palette's entries as R G B; false for any fault it finds, warnings too.
bool library_read(const Bytes& file, Bytes& rows, Bytes& palette) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_error);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    MemoryFile memory{&file};
    png_set_read_fn(png, &memory, read_from_memory);
    png_read_info(png, info);
    const bool form = png_get_image_width(png, info) == picture::width &&
                      png_get_image_height(png, info) == picture::height &&
                      png_get_bit_depth(png, info) == 4 &&
                      png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    png_colorp colours = nullptr;
    int entries = 0;
    png_get_PLTE(png, info, &colours, &entries);
    for (int i = 0; i < entries; ++i)
        palette.insert(palette.end(), {colours[i].red, colours[i].green, colours[i].blue});
    rows.assign(picture::height * picture::packed_row_bytes, 0);
    for (int y = 0; y < picture::height; ++y)
        png_read_row(png, rows.data() + y * picture::packed_row_bytes, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return form && memory.at == file.size();
}

Bytes packed_rows(const picture::Picture& p) {
    Bytes rows(picture::height * picture::packed_row_bytes);
    for (int y = 0; y < picture::height; ++y)
        picture::pack_row(p.planes.data(), y, rows.data() + y * picture::packed_row_bytes);
    return rows;
}

Bytes palette_rgb(const picture::Picture& p) {
    Bytes rgb;
    for (int i = 0; i < picture::max_colours; ++i) {
        const picture::Rgb c = picture::palette_entry(p.palette, i);
        rgb.insert(rgb.end(), {c.red, c.green, c.blue});
    }
    return rgb;
}

// The image data of a file of ours: the data of its IDAT chunks.
Bytes idat_data(const Bytes& file) {
    Bytes data;
    for (size_t at = 8; at + 12 <= file.size();) {
        const size_t length = size_t{file[at]} << 24 | size_t{file[at + 1]} << 16 |
                              size_t{file[at + 2]} << 8 | file[at + 3];
        if (std::equal(file.begin() + static_cast<long>(at) + 4,
                       file.begin() + static_cast<long>(at) + 8, "IDAT")) {
            data.insert(data.end(), file.begin() + static_cast<long>(at) + 8,
                        file.begin() + static_cast<long>(at + 8 + length));
        }
        at += 12 + length;
    }
    return data;
}

// The rows, each after its filter byte 0, as zlib's fastest level packs them.
size_t zlib_fastest_bytes(const picture::Picture& p) {
    const Bytes rows = packed_rows(p);
    Bytes filtered;
    for (int y = 0; y < picture::height; ++y) {
        filtered.push_back(0);
        filtered.insert(filtered.end(), rows.begin() + y * picture::packed_row_bytes,
                        rows.begin() + (y + 1) * picture::packed_row_bytes);
    }
    uLongf size = compressBound(static_cast<uLong>(filtered.size()));
    Bytes packed(size);
    EXPECT_EQ(
        compress2(packed.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()), 1),
        Z_OK);
    return size;
}

struct Shape {
    const char* name;
    picture::Picture picture;
};

// From flat areas to nothing but noise, with patterns a screen picture has:
// dithering, thin lines, specks.
std::vector<Shape> shapes() {
    std::mt19937 random(11);
    std::vector<Shape> out;
    const auto make = [&](const char* name, auto colour_at) {
        picture::Picture p;
        for (int y = 0; y < picture::height; ++y) {
            for (int x = 0; x < picture::width; ++x)
                picture::set_pixel_of(p.planes.data(), x, y, colour_at(x, y));
        }
        for (uint8_t& level : p.palette)
            level = static_cast<uint8_t>(random() % 16);
        out.push_back({name, p});
    };
    make("one colour", [](int, int) { return 9; });
    make("bands", [](int, int y) { return y / 25; });
    make("discs", [](int x, int y) {
        const int dx = x % 80 - 40, dy = y % 80 - 40;
        return dx * dx + dy * dy < 900 ? (x / 80 + y / 80) % 16 : 0;
    });
    make("dither", [](int x, int y) { return (x + y) % 2 == 0 ? 3 : 12; });
    make("thin lines", [](int x, int y) { return x % 7 == 0 || y % 5 == 0 ? 15 : 1; });
    make("specks",
         [&](int, int) { return random() % 97 == 0 ? static_cast<int>(random() % 16) : 4; });
    make("noise", [&](int, int) { return static_cast<int>(random() % 16); });
    make("noise above, flat below",
         [&](int, int y) { return y < 200 ? static_cast<int>(random() % 16) : 6; });
    return out;
}

TEST(PngEncoderTest, TheLibraryReadsThePlanesAndThePaletteWritten) {
    for (const Shape& shape : shapes()) {
        const Bytes file = written_file(shape.picture);
        Bytes rows;
        Bytes palette;
        ASSERT_TRUE(library_read(file, rows, palette)) << shape.name;
        EXPECT_EQ(rows, packed_rows(shape.picture)) << shape.name;
        EXPECT_EQ(palette, palette_rgb(shape.picture)) << shape.name;
        EXPECT_EQ(written_file(shape.picture), file) << shape.name << ": not the same bytes again";
    }
}

// zlib's stream carries its 2-byte header and 4-byte checksum as ours does.
TEST(PngEncoderTest, PacksAtLeastAboutAsWellAsZlibsFastestLevel) {
    for (const Shape& shape : shapes()) {
        const size_t ours = idat_data(written_file(shape.picture)).size();
        const size_t zlib = zlib_fastest_bytes(shape.picture);
        EXPECT_LE(ours, zlib + zlib / 20 + 16) << shape.name << ": " << ours << " against " << zlib;
    }
}

}  // namespace
