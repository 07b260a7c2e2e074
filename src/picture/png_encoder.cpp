#include "picture/png_encoder.h"

#include <cstring>
#include <memory>
#include <vector>

#include "picture/adler32.h"
#include "picture/crc32.h"
#include "picture/deflate_writer.h"
#include "picture/plane_rows.h"
#include "picture/png_format.h"

namespace picture {

namespace {

// Deflate, a 32 KiB window, the fastest kind, no dictionary.
constexpr uint8_t zlib_header[2] = {0x78, 0x01};
constexpr size_t filtered_row_bytes = packed_row_bytes + 1;
constexpr size_t image_bytes = height * filtered_row_bytes;
// Room for the chunks around the image data, which the image data
// seldom needs more than a tenth of.
constexpr size_t reserved_bytes = 1024 + image_bytes / 8;

void put_u32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void put_bytes(std::vector<uint8_t>& out, const uint8_t* bytes, size_t size) {
    out.insert(out.end(), bytes, bytes + size);
}

// A chunk's length and type; its data then follows.
size_t begin_chunk(std::vector<uint8_t>& out, const char* type) {
    const size_t start = out.size();
    put_u32(out, 0);
    put_bytes(out, reinterpret_cast<const uint8_t*>(type), 4);
    return start;
}

// The chunk begun at `start`: its length filled in, its checksum added.
void end_chunk(std::vector<uint8_t>& out, size_t start) {
    const size_t length = out.size() - start - 8;
    for (int k = 0; k < 4; ++k)
        out[start + static_cast<size_t>(k)] = static_cast<uint8_t>(length >> (24 - 8 * k));
    const uint8_t* typed = out.data() + start + 4;
    put_u32(out, crc32_update(0, typed, length + 4));
}

void put_chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    const size_t start = begin_chunk(out, type);
    put_bytes(out, data, size);
    end_chunk(out, start);
}

// The rows unfiltered, each after its filter byte 0, deflated in one zlib
// stream in one chunk.
void put_image_data(std::vector<uint8_t>& out, const uint8_t* planes) {
    const auto rows = std::make_unique_for_overwrite<uint8_t[]>(image_bytes);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rows.get() + static_cast<size_t>(y) * filtered_row_bytes;
        row[0] = 0;
        pack_row(planes, y, row + 1);
    }
    const size_t start = begin_chunk(out, "IDAT");
    put_bytes(out, zlib_header, sizeof zlib_header);
    deflate_rows(rows.get(), image_bytes, filtered_row_bytes, out);
    put_u32(out, adler32_update(adler32_start, rows.get(), image_bytes));
    end_chunk(out, start);
}

}  // namespace

// The error is left to the file writer, which names the file and the system's
// reason for a write that failed.
bool encode_png(std::FILE* file, const Picture& picture, std::string& /*error*/) {
    uint8_t colours[max_colours * 3];
    for (int i = 0; i < max_colours; ++i) {
        const Rgb colour = palette_entry(picture.palette, i);
        colours[i * 3 + 0] = colour.red;
        colours[i * 3 + 1] = colour.green;
        colours[i * 3 + 2] = colour.blue;
    }
    std::vector<uint8_t> png;
    png.reserve(reserved_bytes);
    uint8_t header[png_header_bytes];
    std::memcpy(header, png_size_part, sizeof png_size_part);
    std::memcpy(header + sizeof png_size_part, png_indexed_form, png_form_bytes);
    put_bytes(png, png_signature, sizeof png_signature);
    put_chunk(png, "IHDR", header, sizeof header);
    put_chunk(png, "PLTE", colours, sizeof colours);
    put_image_data(png, picture.planes.data());
    put_chunk(png, "IEND", nullptr, 0);
    return std::fwrite(png.data(), 1, png.size(), file) == png.size();
}

}  // namespace picture
