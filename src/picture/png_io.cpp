#include "picture/png_io.h"

#if !defined(SMOOTH98_PLAIN_PNG_ONLY)
#include <png.h>
#endif
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "picture/colour_numbers.h"
#include "picture/file_access.h"
#include "picture/picture.h"
#include "picture/plain_png.h"
#include "picture/plane_rows.h"
#include "picture/png_encoder.h"
#include "picture/png_tail.h"

namespace picture {

namespace {

#if !defined(SMOOTH98_PLAIN_PNG_ONLY)

// libpng reports errors by longjmp; these functions keep only plain data
// between setjmp and the calls that may jump.
struct PngText {
    char message[256] = "";
    bool whole_reason = false;  // the message says all (no "not a readable PNG")
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* text = static_cast<PngText*>(png_get_error_ptr(png));
    std::snprintf(text->message, sizeof text->message, "%s", message);
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Where libpng reads the file from: an open file, or bytes in memory; and
// how far it got.
struct Source {
    std::FILE* file = nullptr;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
    PngText* text = nullptr;
    uint64_t bytes_read = 0;
};

size_t take_bytes(Source& source, uint8_t* out, size_t count) {
    if (source.file != nullptr) return std::fread(out, 1, count, source.file);
    const size_t got = std::min(count, source.size - source.at);
    std::memcpy(out, source.bytes + source.at, got);
    source.at += got;
    return got;
}

[[noreturn]] void refuse_source(png_structp png, PngText& text) {
    text.whole_reason = true;
    png_longjmp(png, 1);
}

// A file cut short, and one longer than any picture of the screen's size
// can be, are refused with reasons of their own.
void read_source(png_structp png, png_bytep data, size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    PngText& text = *source->text;
    if (source->bytes_read + length > largest_png_bytes) {
        std::snprintf(text.message, sizeof text.message,
                      "is longer than %llu bytes, far more than a 640x400 picture takes",
                      static_cast<unsigned long long>(largest_png_bytes));
        refuse_source(png, text);
    }
    const size_t got = take_bytes(*source, data, length);
    source->bytes_read += got;
    if (got < length) {
        std::snprintf(text.message, sizeof text.message, "ends early after %llu byte%s",
                      static_cast<unsigned long long>(source->bytes_read),
                      source->bytes_read == 1 ? "" : "s");
        refuse_source(png, text);
    }
}

// The image data may go on past the picture's last row by at most
// largest_png_tail bytes; libpng would inflate all of it.
bool tail_is_short(png_structp png, png_infop info, Source& source, PngText& text) {
    ImageForm form;
    form.width = png_get_image_width(png, info);
    form.height = png_get_image_height(png, info);
    form.bit_depth = png_get_bit_depth(png, info);
    form.channels = png_get_channels(png, info);
    form.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // Read from the start, then put back where libpng is.
    const long file_at = source.file ? std::ftell(source.file) : 0;
    const size_t bytes_at = source.at;
    if (source.file) std::rewind(source.file);
    source.at = 0;
    const uint64_t after = image_data_after_rows(
        [&](uint8_t* out, size_t count) { return take_bytes(source, out, count); },
        image_data_bytes(form), largest_png_tail);
    if (source.file) std::fseek(source.file, file_at, SEEK_SET);
    source.at = bytes_at;
    if (after <= largest_png_tail) return true;
    std::snprintf(text.message, sizeof text.message,
                  "goes on for more than %llu bytes of image data after the picture",
                  static_cast<unsigned long long>(largest_png_tail));
    text.whole_reason = true;
    return false;
}

// How decode leaves the rows.
enum class RowFormat : uint8_t {
    packed_indices,  // palette images of depth 4: as the planes' rows pack them
    indices,         // other palette images: one byte an index
    rgba,            // all others: 8-bit R G B A
};

struct Decoded {
    RowFormat format = RowFormat::rgba;
    uint32_t width = 0;
    uint32_t height = 0;
    size_t row_bytes = 0;
    std::unique_ptr<uint8_t[]> pixels;  // owned here: decode may longjmp
    std::vector<png_bytep> rows;
    png_color palette[256] = {};
    int palette_entries = 0;
    uint8_t alpha[256] = {};  // of each palette entry (tRNS), 255 past its end

    const uint8_t* row(int y) const { return rows[y]; }
};

void choose_row_format(png_structp png, png_infop info, Decoded& out) {
    const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (indexed) {
        png_colorp colours = nullptr;
        png_get_PLTE(png, info, &colours, &out.palette_entries);
        for (int i = 0; i < out.palette_entries && i < 256; ++i)
            out.palette[i] = colours[i];
        std::fill(std::begin(out.alpha), std::end(out.alpha), uint8_t{255});
        png_bytep alpha = nullptr;
        int alpha_entries = 0;
        if (png_get_tRNS(png, info, &alpha, &alpha_entries, nullptr) && alpha) {
            for (int i = 0; i < alpha_entries && i < 256; ++i)
                out.alpha[i] = alpha[i];
        }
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
        // Every other form as R G B A, so that a pixel that is not opaque is
        // seen: its colour is taken, its transparency noted as flattened.
        out.format = RowFormat::rgba;
        png_set_strip_16(png);
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
        png_set_tRNS_to_alpha(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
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

// The image up to its last row; nothing after it is read (png_read_end).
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
    source.text = &text;
    png_set_read_fn(png, &source, read_source);
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    if (out.width != width || out.height != height) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    if (!tail_is_short(png, info, source, text)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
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
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The palette indices an image's pixels use.
std::array<bool, 256> used_indices(const Decoded& decoded) {
    std::array<bool, 256> used{};
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = decoded.row(y);
        if (decoded.format == RowFormat::packed_indices) {
            for (size_t pair = 0; pair < packed_row_bytes; ++pair) {
                used[row[pair] >> 4] = true;
                used[row[pair] & 0x0f] = true;
            }
        } else {
            for (int x = 0; x < width; ++x)
                used[row[x]] = true;
        }
    }
    return used;
}

// The colour number each index becomes: itself where every index used lies
// in 0..15, else the used ones numbered in order of index. False for more
// than 16 used.
bool number_indices(const std::array<bool, 256>& used, std::array<uint8_t, 256>& number, bool& kept,
                    std::string& error) {
    int count = 0;
    kept = true;
    for (int i = 0; i < 256; ++i) {
        number[i] = static_cast<uint8_t>(i);
        if (!used[i]) continue;
        ++count;
        if (i >= max_colours) kept = false;
    }
    if (count > max_colours) {
        error = "uses " + std::to_string(count) + " palette indices; at most 16 colours";
        return false;
    }
    if (kept) return true;
    int next = 0;
    for (int i = 0; i < 256; ++i) {
        if (used[i]) number[i] = static_cast<uint8_t>(next++);
    }
    return true;
}

bool indices_from_palette_image(const Decoded& decoded, Picture& picture, std::string& error) {
    const std::array<bool, 256> used = used_indices(decoded);
    std::array<uint8_t, 256> number{};
    bool kept = true;
    if (!number_indices(used, number, kept, error)) return false;
    uint8_t packed[packed_row_bytes];
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = decoded.row(y);
        if (decoded.format == RowFormat::indices) {
            for (size_t pair = 0; pair < packed_row_bytes; ++pair)
                packed[pair] =
                    static_cast<uint8_t>(number[row[2 * pair]] << 4 | number[row[2 * pair + 1]]);
            row = packed;
        }
        unpack_row(row, picture.planes.data(), y);
    }
    // Kept indices give the first 16 entries, renumbered ones the entries of
    // the indices used. An entry past the file's palette stays black.
    for (int i = 0; i < 256; ++i) {
        if (!(kept ? i < max_colours : used[i])) continue;
        if (used[i] && decoded.alpha[i] != 255) picture.transparency_flattened = true;
        if (i >= decoded.palette_entries) continue;
        const png_color& colour = decoded.palette[i];
        take_palette_colour(picture, number[i], {colour.red, colour.green, colour.blue});
    }
    return true;
}

bool indices_by_first_appearance(const Decoded& decoded, Picture& picture, std::string& error) {
    ColourNumbers numbers;
    uint8_t rgb[3 * width];
    uint8_t packed[packed_row_bytes];
    uint8_t opaque = 0xff;
    for (int y = 0; y < height; ++y) {
        const uint8_t* rgba = decoded.row(y);
        for (int x = 0; x < width; ++x) {
            std::memcpy(rgb + 3 * x, rgba + 4 * x, 3);
            opaque &= rgba[4 * x + 3];
        }
        if (!numbers.pack_row(rgb, packed)) {
            error = "has more than 16 colours";
            return false;
        }
        unpack_row(packed, picture.planes.data(), y);
    }
    numbers.store_palette(picture);
    picture.transparency_flattened = opaque != 0xff;
    return true;
}

// The decoded rows and palette into `picture`; what libpng refused, a size
// other than the screen's or more than 16 colours is refused, with the
// reason after the file's name.
bool take_decoded(bool read, const Decoded& decoded, const PngText& text, const std::string& name,
                  Picture& picture, std::string& error) {
    if (!read) {
        error = text.whole_reason ? name + ": " + text.message
                                  : name + ": not a readable PNG (" + text.message + ")";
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
    picture.colours_rounded = false;
    picture.transparency_flattened = false;
    std::string why;
    bool taken = decoded.format != RowFormat::rgba
                     ? indices_from_palette_image(decoded, picture, why)
                     : indices_by_first_appearance(decoded, picture, why);
    if (!taken) error = name + ": " + why;
    return taken;
}

#endif  // !SMOOTH98_PLAIN_PNG_ONLY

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

// What the plain reader declined, from the file or the bytes: read by
// libpng, or, in a build without it (the web page), refused.
bool read_declined(std::FILE* file, const uint8_t* bytes, size_t size, const std::string& name,
                   Picture& picture, std::string& error) {
#if defined(SMOOTH98_PLAIN_PNG_ONLY)
    (void)file;
    (void)bytes;
    (void)size;
    (void)picture;
    error = name +
            ": not a PNG that can be read here (640x400, not interlaced, indexed at 4 bits or "
            "8-bit RGB, at most 16 colours)";
    return false;
#else
    Source source;
    source.file = file;
    source.bytes = bytes;
    source.size = size;
    Decoded decoded;
    PngText text;
    const bool read = decode(source, decoded, text);
    return take_decoded(read, decoded, text, name, picture, error);
#endif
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
    const bool taken = read_declined(file, nullptr, 0, path, picture, error);
    std::fclose(file);
    return taken;
}

bool decode_png(const std::string& name, const uint8_t* bytes, size_t size, Picture& picture,
                std::string& error) {
    if (read_plain_png(bytes, size, picture)) return true;
    return read_declined(nullptr, bytes, size, name, picture, error);
}

std::string reading_changes(const Picture& picture) {
    const std::string rounded = "colours rounded to the PC-98's 16 levels a channel";
    const std::string flattened = "transparency flattened (every pixel taken as opaque)";
    if (picture.colours_rounded && picture.transparency_flattened)
        return rounded + "; " + flattened;
    if (picture.colours_rounded) return rounded;
    if (picture.transparency_flattened) return flattened;
    return "";
}

}  // namespace picture
