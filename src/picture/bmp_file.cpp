// The decoding itself is stb_image's (Debian's libstb), limited to BMP: a
// well-kept reader of every BMP variant emulators write, so that none of
// ours has to be.
#include <algorithm>
#include <memory>

#include "picture/bmp.h"
#include "picture/colour_numbers.h"
#include "picture/picture_kind.h"
#include "picture/plane_rows.h"
#include "picture/whole_picture_file.h"

#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace picture {

namespace {

constexpr uint8_t signature[] = {'B', 'M'};
constexpr size_t signature_bytes = 2;
// "BM" alone is too weak a mark (a frame file may begin so): a BMP's file
// header is followed by an information header of one of these sizes, its
// first little-endian double word.
constexpr size_t file_header_bytes = 14;
constexpr uint32_t information_header_sizes[] = {12, 40, 52, 56, 64, 108, 124};

uint32_t double_word_at(const uint8_t* at) {
    return at[0] | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// stb_image reads neither run-length coded pixels nor a JPEG or PNG inside a
// BMP, and then says only that the file is of no known type. The name of the
// compression, from the information header of Windows' BMP (its compression
// field after the size, the width, the height, the planes and the bits), lets
// the user do something about it; empty for every other file.
std::string unread_compression(const uint8_t* bytes, size_t size) {
    constexpr size_t compression_at = file_header_bytes + 16;
    if (size < compression_at + 4) return "";
    const uint32_t header_size = double_word_at(bytes + file_header_bytes);
    // The 12-byte header has no compression field; in OS/2's 64-byte one
    // the values mean other compressions.
    if (header_size == 12 || header_size == 64) return "";
    switch (double_word_at(bytes + compression_at)) {
        case 1:
            return "RLE8";
        case 2:
            return "RLE4";
        case 4:
            return "JPEG";
        case 5:
            return "PNG";
        default:
            return "";
    }
}

}  // namespace

bool starts_as_bmp(const uint8_t* bytes, size_t size) {
    if (size < file_header_bytes + 4 || !std::equal(signature, signature + signature_bytes, bytes))
        return false;
    const uint32_t header_size = double_word_at(bytes + file_header_bytes);
    return std::find(std::begin(information_header_sizes), std::end(information_header_sizes),
                     header_size) != std::end(information_header_sizes);
}

namespace {

struct Freed {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

bool is_bmp_path(const std::string& path) {
    return has_ending(path, ".bmp");
}

bool decode_bmp(const uint8_t* file, size_t size, Picture& picture, std::string& why) {
    if (!starts_as_bmp(file, size)) {
        why = "not a BMP file (no \"BM\" and information header at its start)";
        return false;
    }
    int shown_width = 0;
    int shown_height = 0;
    int channels = 0;
    const auto length = static_cast<int>(std::min(size, largest_picture_file));
    if (const std::string compression = unread_compression(file, size); !compression.empty()) {
        why = "its pixels are compressed as " + compression +
              ", which is not read (save it uncompressed)";
        return false;
    }
    if (!stbi_info_from_memory(file, length, &shown_width, &shown_height, &channels)) {
        why = std::string("cannot be read as a BMP picture (") + stbi_failure_reason() + ")";
        return false;
    }
    // A top-down BMP gives its height as a negative number.
    if (shown_height < 0) shown_height = -shown_height;
    if (shown_width != width || shown_height != height) {
        why = "is " + std::to_string(shown_width) + "x" + std::to_string(shown_height) + ", not " +
              std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    const std::unique_ptr<stbi_uc, Freed> rgb(
        stbi_load_from_memory(file, length, &shown_width, &shown_height, &channels, 3));
    if (!rgb) {
        why = std::string("cannot be read as a BMP picture (") + stbi_failure_reason() + ")";
        return false;
    }
    Picture read;
    ColourNumbers numbers;
    uint8_t packed[packed_row_bytes];
    for (int y = 0; y < height; ++y) {
        if (!numbers.pack_row(rgb.get() + static_cast<size_t>(y) * width * 3, packed)) {
            why = "has more than 16 colours";
            return false;
        }
        unpack_row(packed, read.planes.data(), y);
    }
    numbers.store_palette(read);
    picture = std::move(read);
    return true;
}

bool read_bmp(const std::string& path, Picture& picture, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!read_whole_picture_file(path, "BMP picture", bytes, error)) return false;
    std::string why;
    if (decode_bmp(bytes.data(), bytes.size(), picture, why)) return true;
    error = path + ": " + why;
    return false;
}

}  // namespace picture
