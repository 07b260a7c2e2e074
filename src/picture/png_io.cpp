#include <png.h>
#include <sys/stat.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "picture/colour_numbers.h"
#include "picture/picture.h"
#include "picture/plain_png.h"
#include "picture/plane_rows.h"
#include "picture/png_encoder.h"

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

// How decode leaves the rows.
enum class RowFormat : uint8_t {
    packed_indices,  // palette images of depth 4: as the planes' rows pack them
    indices,         // other palette images: one byte an index
    rgb,             // all others: 8-bit R G B
};

struct Decoded {
    RowFormat format = RowFormat::rgb;
    uint32_t width = 0;
    uint32_t height = 0;
    size_t row_bytes = 0;
    std::unique_ptr<uint8_t[]> pixels;  // owned here: decode may longjmp
    std::vector<png_bytep> rows;
    png_color palette[256] = {};
    int palette_entries = 0;

    const uint8_t* row(int y) const { return rows[y]; }
};

void choose_row_format(png_structp png, png_infop info, Decoded& out) {
    const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (indexed) {
        png_colorp colours = nullptr;
        png_get_PLTE(png, info, &colours, &out.palette_entries);
        for (int i = 0; i < out.palette_entries && i < 256; ++i)
            out.palette[i] = colours[i];
        // Indices past the palette are not refused here: the library only
        // warns of them, and at the cost of a look at every pixel.
        png_set_check_for_invalid_index(png, 1);
    }
    if (indexed && png_get_bit_depth(png, info) == 4) {
        out.format = RowFormat::packed_indices;
    } else if (indexed) {
        out.format = RowFormat::indices;
        png_set_packing(png);
    } else {
        out.format = RowFormat::rgb;
        png_set_strip_16(png);
        png_set_strip_alpha(png);
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
}

// Where libpng reads the file from: an open file, or bytes in memory.
struct Source {
    std::FILE* file = nullptr;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
};

void read_from_memory(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->size - source->at < count) png_error(png, "the file ends early");
    std::memcpy(out, source->bytes + source->at, count);
    source->at += count;
}

// What libpng may allocate for one file: nothing beyond its own state and
// the rows of a picture of the screen's size. Every chunk but the header,
// the palette, the transparency, the data and the end is skipped unread:
// none of them changes the pixels this program takes, and libpng would
// otherwise allocate what a text chunk's length field says before reading it
// (a 72-byte file whose tEXt claims 170 MB made it allocate 170 MB, and the
// field goes up to 2 GiB), or inflate compressed text a thousandfold.
void skip_unused_chunks(png_structp png) {
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

bool decode(Source& source, Decoded& out, PngText& text) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &text, on_png_error, on_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    skip_unused_chunks(png);
    if (source.file != nullptr) {
        png_init_io(png, source.file);
    } else {
        png_set_read_fn(png, &source, read_from_memory);
    }
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    if (out.width != width || out.height != height) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    choose_row_format(png, info, out);
    const bool interlaced = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, info);
    out.row_bytes = png_get_rowbytes(png, info);
    const size_t size = out.row_bytes * height;
    // Every row is written whole; the passes of an interlaced image fill
    // theirs bit by bit, so those start from zero.
    out.pixels = interlaced ? std::make_unique<uint8_t[]>(size)
                            : std::make_unique_for_overwrite<uint8_t[]>(size);
    out.rows.assign(height, nullptr);
    for (int y = 0; y < height; ++y)
        out.rows[y] = out.pixels.get() + y * out.row_bytes;
    png_read_image(png, out.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// One row of 8-bit indices as packed indices; false for an index past 15.
bool pack_indices(const uint8_t* indices, uint8_t* packed, std::string& error) {
    for (int x = 0; x < width; ++x) {
        if (indices[x] >= max_colours) {
            error = "uses palette index " + std::to_string(indices[x]) +
                    "; at most 16 colours (indices 0..15)";
            return false;
        }
    }
    for (size_t pair = 0; pair < packed_row_bytes; ++pair)
        packed[pair] = static_cast<uint8_t>(indices[2 * pair] << 4 | indices[2 * pair + 1]);
    return true;
}

bool indices_from_palette_image(const Decoded& decoded, Picture& picture, std::string& error) {
    uint8_t packed[packed_row_bytes];
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = decoded.row(y);
        if (decoded.format == RowFormat::indices) {
            if (!pack_indices(row, packed, error)) return false;
            row = packed;
        }
        unpack_row(row, picture.planes.data(), y);
    }
    for (int i = 0; i < max_colours && i < decoded.palette_entries; ++i) {
        const png_color& colour = decoded.palette[i];
        set_palette_entry(picture.palette, i, {colour.red, colour.green, colour.blue});
    }
    return true;
}

bool indices_by_first_appearance(const Decoded& decoded, Picture& picture, std::string& error) {
    ColourNumbers numbers;
    uint8_t packed[packed_row_bytes];
    for (int y = 0; y < height; ++y) {
        if (!numbers.pack_row(decoded.row(y), packed)) {
            error = "has more than 16 colours";
            return false;
        }
        unpack_row(packed, picture.planes.data(), y);
    }
    numbers.store_palette(picture.palette);
    return true;
}

// The whole file through read_plain_png; when that declines, the file is
// rewound for libpng.
bool read_plain_file(std::FILE* file, Picture& picture) {
    constexpr long largest_plain_file = 1 << 24;
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || status.st_size > largest_plain_file) return false;
    const auto size = static_cast<size_t>(status.st_size);
    const auto bytes = std::make_unique_for_overwrite<uint8_t[]>(size);
    const bool plain = std::fread(bytes.get(), 1, size, file) == size &&
                       read_plain_png(bytes.get(), size, picture);
    if (!plain) std::rewind(file);
    return plain;
}

// The decoded rows and palette into `picture`; what libpng refused, a size
// other than the screen's or more than 16 colours is refused, with the
// reason after the file's name.
bool take_decoded(bool read, const Decoded& decoded, const PngText& text, const std::string& name,
                  Picture& picture, std::string& error) {
    if (!read) {
        error = name + ": not a readable PNG (" + text.message + ")";
        return false;
    }
    if (decoded.width != width || decoded.height != height) {
        error = name + ": is " + std::to_string(decoded.width) + "x" +
                std::to_string(decoded.height) + ", not " + std::to_string(width) + "x" +
                std::to_string(height);
        return false;
    }
    // Every plane byte is written below; the palette keeps zeros past the
    // colours the file gives.
    picture.planes.resize(frame_bytes);
    picture.palette.fill(0);
    std::string why;
    bool taken = decoded.format != RowFormat::rgb
                     ? indices_from_palette_image(decoded, picture, why)
                     : indices_by_first_appearance(decoded, picture, why);
    if (!taken) error = name + ": " + why;
    return taken;
}

}  // namespace

bool write_png(const std::string& path, const Picture& picture, std::string& error) {
    return replace_file(
        path, [&](std::FILE* file, std::string& why) { return encode_png(file, picture, why); },
        error);
}

bool read_png(const std::string& path, Picture& picture, std::string& error) {
    std::FILE* file = open_for_reading(path, error);
    if (!file) return false;
    if (read_plain_file(file, picture)) {
        std::fclose(file);
        return true;
    }
    Source source;
    source.file = file;
    Decoded decoded;
    PngText text;
    bool read = decode(source, decoded, text);
    std::fclose(file);
    return take_decoded(read, decoded, text, path, picture, error);
}

bool decode_png(const std::string& name, const uint8_t* bytes, size_t size, Picture& picture,
                std::string& error) {
    if (read_plain_png(bytes, size, picture)) return true;
    Source source;
    source.bytes = bytes;
    source.size = size;
    Decoded decoded;
    PngText text;
    bool read = decode(source, decoded, text);
    return take_decoded(read, decoded, text, name, picture, error);
}

}  // namespace picture
