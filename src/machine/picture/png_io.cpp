#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <map>

#include "machine/picture/picture.h"

namespace picture {

namespace {

// libpng reports errors by longjmp; these functions keep only plain data
// between setjmp and the calls that may jump.
struct PngText {
    char message[256] = "";
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* text = static_cast<PngText*>(png_get_error_ptr(png));
    std::snprintf(text->message, sizeof text->message, "%s", message);
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

bool encode(std::FILE* file, const uint8_t* rows, const png_color* colours, PngText& text) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &text, on_png_error, on_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, max_colours);
    // Pictures of flat colour areas: the fastest level packs them nearly as
    // well as the default and in a fraction of the time.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, rows + static_cast<size_t>(y) * (width / 2));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The eight pixels of plane byte `byte` as four bytes of two 4-bit indices
// each (the left pixel in the high half), and back from eight 8-bit indices.
void pack_indices(const uint8_t* planes, size_t byte, uint8_t* out) {
    const uint8_t b = planes[byte];
    const uint8_t r = planes[plane_bytes + byte];
    const uint8_t g = planes[2 * plane_bytes + byte];
    const uint8_t i = planes[3 * plane_bytes + byte];
    for (int pair = 0; pair < 4; ++pair) {
        uint8_t packed = 0;
        for (int half = 0; half < 2; ++half) {
            const int bit = 7 - (pair * 2 + half);
            const int colour = ((b >> bit) & 1) | ((r >> bit) & 1) << 1 | ((g >> bit) & 1) << 2 |
                               ((i >> bit) & 1) << 3;
            packed = static_cast<uint8_t>(packed << 4 | colour);
        }
        out[pair] = packed;
    }
}

void unpack_indices(const uint8_t* indices, uint8_t* planes, size_t byte) {
    uint8_t bytes[4] = {0, 0, 0, 0};
    for (int x = 0; x < 8; ++x) {
        for (int plane = 0; plane < 4; ++plane) {
            bytes[plane] =
                static_cast<uint8_t>(bytes[plane] | ((indices[x] >> plane) & 1) << (7 - x));
        }
    }
    for (int plane = 0; plane < 4; ++plane)
        planes[plane * plane_bytes + byte] = bytes[plane];
}

// Decoded to 8-bit indices (palette images) or 8-bit RGB (all others).
struct Decoded {
    bool indexed = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
    png_color palette[256] = {};
    int palette_entries = 0;
    std::vector<png_bytep> rows;  // owned here: decode may longjmp
};

bool decode(std::FILE* file, Decoded& out, PngText& text) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &text, on_png_error, on_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    out.indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (out.width != width || out.height != height) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    if (out.indexed) {
        png_colorp colours = nullptr;
        png_get_PLTE(png, info, &colours, &out.palette_entries);
        for (int i = 0; i < out.palette_entries && i < 256; ++i)
            out.palette[i] = colours[i];
        png_set_packing(png);
    } else {
        png_set_strip_16(png);
        png_set_strip_alpha(png);
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    size_t row_bytes = png_get_rowbytes(png, info);
    out.pixels.assign(row_bytes * height, 0);
    out.rows.assign(height, nullptr);
    for (int y = 0; y < height; ++y)
        out.rows[y] = out.pixels.data() + y * row_bytes;
    png_read_image(png, out.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool indices_from_palette_image(const Decoded& decoded, Picture& picture, std::string& error) {
    for (size_t byte = 0; byte < plane_bytes; ++byte) {
        const uint8_t* indices = decoded.pixels.data() + byte * 8;
        for (int i = 0; i < 8; ++i) {
            if (indices[i] >= max_colours) {
                error = "uses palette index " + std::to_string(indices[i]) +
                        "; at most 16 colours (indices 0..15)";
                return false;
            }
        }
        unpack_indices(indices, picture.planes.data(), byte);
    }
    for (int i = 0; i < max_colours && i < decoded.palette_entries; ++i) {
        picture.palette[i * 3 + 0] = level_of(decoded.palette[i].green);
        picture.palette[i * 3 + 1] = level_of(decoded.palette[i].red);
        picture.palette[i * 3 + 2] = level_of(decoded.palette[i].blue);
    }
    return true;
}

bool indices_by_first_appearance(const Decoded& decoded, Picture& picture, std::string& error) {
    std::map<uint32_t, int> numbers;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* rgb = &decoded.pixels[(static_cast<size_t>(y) * width + x) * 3];
            uint32_t key = static_cast<uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
            auto [found, added] = numbers.emplace(key, static_cast<int>(numbers.size()));
            if (added && found->second >= max_colours) {
                error = "has more than 16 colours";
                return false;
            }
            if (added) {
                uint8_t* entry = &picture.palette[found->second * 3];
                entry[0] = level_of(rgb[1]);
                entry[1] = level_of(rgb[0]);
                entry[2] = level_of(rgb[2]);
            }
            set_pixel_of(picture.planes.data(), x, y, found->second);
        }
    }
    return true;
}

}  // namespace

bool write_png(const std::string& path, const Picture& picture, std::string& error) {
    std::vector<uint8_t> rows(static_cast<size_t>(width / 2) * height);
    for (size_t byte = 0; byte < plane_bytes; ++byte) {
        pack_indices(picture.planes.data(), byte, rows.data() + byte * 4);
    }
    png_color colours[max_colours];
    for (int i = 0; i < max_colours; ++i) {
        colours[i].green = value_of(picture.palette[i * 3 + 0]);
        colours[i].red = value_of(picture.palette[i * 3 + 1]);
        colours[i].blue = value_of(picture.palette[i * 3 + 2]);
    }
    std::string temporary = path + ".new-" + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    PngText text;
    bool written = encode(file, rows.data(), colours, text);
    if (!written) error = path + ": " + text.message;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = temporary + ": " + std::strerror(errno);
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = path + ": " + std::strerror(errno);
    }
    if (!written) std::remove(temporary.c_str());
    return written;
}

bool read_png(const std::string& path, Picture& picture, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    Decoded decoded;
    PngText text;
    bool read = decode(file, decoded, text);
    std::fclose(file);
    if (!read) {
        error = path + ": not a readable PNG (" + text.message + ")";
        return false;
    }
    if (decoded.width != width || decoded.height != height) {
        error = path + ": is " + std::to_string(decoded.width) + "x" +
                std::to_string(decoded.height) + ", not 640x400";
        return false;
    }
    picture = Picture{};
    std::string why;
    bool taken = decoded.indexed ? indices_from_palette_image(decoded, picture, why)
                                 : indices_by_first_appearance(decoded, picture, why);
    if (!taken) error = path + ": " + why;
    return taken;
}

}  // namespace picture
