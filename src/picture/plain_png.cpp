#include "picture/plain_png.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "picture/colour_numbers.h"
#include "picture/crc32.h"
#include "picture/plane_rows.h"
#include "picture/png_format.h"
#include "picture/png_rows.h"

namespace picture {

namespace {

constexpr size_t rgb_row_bytes = 3 * static_cast<size_t>(width);

// Ancillary chunks libpng reads without changing the pixels it gives this
// program (no transformation asks for them); one that it finds wrong it
// only warns of. Any other chunk leaves the file to libpng.
constexpr std::string_view harmless_chunks[] = {"gAMA", "cHRM", "sRGB", "bKGD",
                                                "pHYs", "tIME", "tEXt"};
constexpr size_t most_harmless_chunks = 32;
constexpr uint32_t largest_harmless_chunk = 1 << 16;

struct Chunk {
    std::string_view type;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
};

// The chunk at `at`, its checksum right; false past the end or for a bad one.
bool next_chunk(const uint8_t* file, size_t size, size_t& at, Chunk& chunk) {
    if (size - at < 12) return false;
    const uint32_t length = u32_at(file + at);
    if (length > 0x7fffffff || size - at - 12 < length) return false;
    const uint8_t* type = file + at + 4;
    const uint32_t crc = crc32_update(0, type, size_t{length} + 4);
    if (crc != u32_at(type + 4 + length)) return false;
    chunk = {std::string_view(reinterpret_cast<const char*>(type), 4), type + 4, length};
    at += 12 + length;
    return true;
}

bool is_harmless(const Chunk& chunk) {
    return chunk.length <= largest_harmless_chunk &&
           std::find(std::begin(harmless_chunks), std::end(harmless_chunks), chunk.type) !=
               std::end(harmless_chunks);
}

// What the chunks of a plain file hold; false at the first chunk out of
// place. The palette comes before the data, the data in one run of IDAT
// chunks, IEND at the very end.
class ChunkWalk {
  public:
    ChunkWalk(bool has_palette, PngRows& rows) : has_palette_(has_palette), rows_(rows) {}

    bool take(const Chunk& chunk) {
        const bool in_data = data_seen_ && !data_ended_;
        if (chunk.type == "IDAT") {
            if (data_ended_ || (has_palette_ && !palette_.data)) return false;
            data_seen_ = true;
            rows_.take(chunk.data, chunk.length);
            return true;
        }
        if (in_data) data_ended_ = true;
        if (chunk.type == "PLTE") {
            if (!has_palette_ || palette_.data || data_seen_) return false;
            if (chunk.length == 0 || chunk.length % 3 != 0 || chunk.length > 768) return false;
            palette_ = chunk;
            return true;
        }
        if (chunk.type == "IEND") {
            ended_ = data_seen_ && chunk.length == 0;
            return ended_;
        }
        return is_harmless(chunk) && ++harmless_seen_ <= most_harmless_chunks;
    }
    bool ended() const { return ended_; }
    const Chunk& palette() const { return palette_; }

  private:
    bool has_palette_;
    PngRows& rows_;
    Chunk palette_;
    bool data_seen_ = false;
    bool data_ended_ = false;
    bool ended_ = false;
    size_t harmless_seen_ = 0;
};

bool walk_chunks(const uint8_t* file, size_t size, size_t at, ChunkWalk& walk) {
    Chunk chunk;
    while (!walk.ended() && next_chunk(file, size, at, chunk)) {
        if (!walk.take(chunk)) return false;
    }
    return walk.ended() && at == size;
}

// Entries past 16 are never used; the rest of the registers stay zero.
void store_file_palette(const Chunk& palette, Picture& picture) {
    picture.palette.fill(0);
    const uint32_t entries = std::min<uint32_t>(palette.length / 3, max_colours);
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* rgb = palette.data + i * 3;
        take_palette_colour(picture, static_cast<int>(i), {rgb[0], rgb[1], rgb[2]});
    }
}

}  // namespace

bool read_plain_png(const uint8_t* file, size_t size, Picture& picture) {
    if (size < sizeof png_signature || std::memcmp(file, png_signature, sizeof png_signature) != 0)
        return false;
    size_t at = sizeof png_signature;
    Chunk header;
    if (!next_chunk(file, size, at, header) || header.type != "IHDR" ||
        header.length != png_header_bytes ||
        std::memcmp(header.data, png_size_part, sizeof png_size_part) != 0) {
        return false;
    }
    const uint8_t* form = header.data + sizeof png_size_part;
    const bool indexed = std::memcmp(form, png_indexed_form, png_form_bytes) == 0;
    if (!indexed && std::memcmp(form, png_rgb_form, png_form_bytes) != 0) return false;

    picture.planes.resize(frame_bytes);
    uint8_t* planes = picture.planes.data();
    ColourNumbers numbers;
    uint8_t packed[packed_row_bytes];
    PngRows rows = indexed ? PngRows(packed_row_bytes, 1, height,
                                     [&](const uint8_t* row, const uint8_t*, int y) {
                                         unpack_row(row, planes, y);
                                         return true;
                                     })
                           : PngRows(rgb_row_bytes, 3, height,
                                     [&](const uint8_t* row, const uint8_t* above, int y) {
                                         if (!numbers.pack_row(row, packed, above)) return false;
                                         unpack_row(packed, planes, y);
                                         return true;
                                     });
    ChunkWalk walk(indexed, rows);
    if (!walk_chunks(file, size, at, walk) || !rows.read_rows()) return false;
    picture.colours_rounded = false;
    picture.transparency_flattened = false;
    if (indexed) {
        store_file_palette(walk.palette(), picture);
    } else {
        picture.palette.fill(0);
        numbers.store_palette(picture);
    }
    return true;
}

}  // namespace picture
