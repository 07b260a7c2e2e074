#include "machine/picture/plain_png.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "machine/picture/plane_rows.h"

namespace picture {

namespace {

constexpr uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// The screen's width and height, depth 4, palette, deflate, adaptive filters,
// no interlace.
constexpr uint8_t plain_header[13] = {
    0, 0, width >> 8, width & 0xff, 0, 0, height >> 8, height & 0xff, 4, 3, 0, 0, 0};
constexpr size_t filtered_row_bytes = packed_row_bytes + 1;
constexpr size_t image_bytes = filtered_row_bytes * height;

uint32_t u32_at(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

struct Chunk {
    std::string_view type;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
};

// The chunk at `at`, its checksum right; false past the end or for a bad one.
bool next_chunk(const uint8_t* file, size_t size, size_t& at, Chunk& chunk) {
    // A chunk has 12 bytes besides its data: length, type and checksum, 4 each. `at` never passes
    // `size`, so the subtraction cannot wrap.
    if (size - at < 12) return false;
    const uint32_t length = u32_at(file + at);
    // The length is compared with what remains, not added to `at`, so a huge value cannot
    // overflow. The first test is PNG's own limit and also keeps length + 4 below within 32 bits.
    if (length > 0x7fffffff || size - at - 12 < length) return false;
    const uint8_t* type = file + at + 4;
    // PNG's checksum covers the type and the data but not the length field, hence the start at the
    // type and the 4 extra bytes.
    const uLong crc = crc32(crc32(0, nullptr, 0), type, length + 4);
    if (crc != u32_at(type + 4 + length)) return false;
    chunk = {std::string_view(reinterpret_cast<const char*>(type), 4), type + 4, length};
    at += 12 + length;
    return true;
}

// The zlib stream of the IDAT chunks, inflated into exactly the image's
// bytes. A window other than 32 KiB is left to libpng, which would hold the
// stream to it.
class ImageInflater {
  public:
    ImageInflater() : image_(std::make_unique_for_overwrite<uint8_t[]>(image_bytes)) {
        ready_ = inflateInit(&stream_) == Z_OK;
        stream_.next_out = image_.get();
        stream_.avail_out = image_bytes;
    }
    ~ImageInflater() {
        if (ready_) inflateEnd(&stream_);
    }
    ImageInflater(const ImageInflater&) = delete;
    ImageInflater& operator=(const ImageInflater&) = delete;

    bool take(const uint8_t* data, uint32_t length) {
        if (length == 0) return ready_;
        if (!ready_ || ended_) return false;
        if (stream_.total_in == 0 && (data[0] >> 4 != 7)) return false;
        stream_.next_in = const_cast<uint8_t*>(data);
        stream_.avail_in = length;
        const int state = inflate(&stream_, Z_NO_FLUSH);
        ended_ = state == Z_STREAM_END;
        return (state == Z_OK || ended_) && stream_.avail_in == 0;
    }
    bool complete() const { return ended_ && stream_.avail_out == 0; }
    uint8_t* image() { return image_.get(); }

  private:
    std::unique_ptr<uint8_t[]> image_;
    z_stream stream_{};
    bool ready_ = false;
    bool ended_ = false;
};

uint8_t paeth(uint8_t left, uint8_t above, uint8_t above_left) {
    const int estimate = left + above - above_left;
    const int to_left = std::abs(estimate - left);
    const int to_above = std::abs(estimate - above);
    const int to_above_left = std::abs(estimate - above_left);
    if (to_left <= to_above && to_left <= to_above_left) return left;
    return to_above <= to_above_left ? above : above_left;
}

// Undoes a row's filter (one byte a pixel step at this depth); false for an
// unknown filter.
bool unfilter(uint8_t filter, uint8_t* row, const uint8_t* above) {
    for (size_t i = 0; i < packed_row_bytes; ++i) {
        const uint8_t left = i > 0 ? row[i - 1] : 0;
        const uint8_t up = above ? above[i] : 0;
        const uint8_t up_left = i > 0 && above ? above[i - 1] : 0;
        switch (filter) {
            case 0:
                return true;
            case 1:
                row[i] = static_cast<uint8_t>(row[i] + left);
                break;
            case 2:
                row[i] = static_cast<uint8_t>(row[i] + up);
                break;
            case 3:
                row[i] = static_cast<uint8_t>(row[i] + ((left + up) >> 1));
                break;
            case 4:
                row[i] = static_cast<uint8_t>(row[i] + paeth(left, up, up_left));
                break;
            default:
                return false;
        }
    }
    return true;
}

bool unfilter_image(uint8_t* image) {
    const uint8_t* above = nullptr;
    for (int y = 0; y < height; ++y) {
        uint8_t* line = image + y * filtered_row_bytes;
        if (!unfilter(line[0], line + 1, above)) return false;
        above = line + 1;
    }
    return true;
}

}  // namespace

bool read_plain_png(const uint8_t* file, size_t size, Picture& picture) {
    if (size < 8 || std::memcmp(file, signature, 8) != 0) return false;
    size_t at = 8;
    Chunk chunk;
    if (!next_chunk(file, size, at, chunk) || chunk.type != "IHDR" || chunk.length != 13 ||
        std::memcmp(chunk.data, plain_header, 13) != 0) {
        return false;
    }
    // Then PLTE, one IDAT or more, and IEND at the very end of the file.
    Chunk palette;
    ImageInflater inflater;
    bool in_data = false;
    bool ended = false;
    while (!ended && next_chunk(file, size, at, chunk)) {
        if (chunk.type == "PLTE" && !palette.data && !in_data) {
            if (chunk.length == 0 || chunk.length % 3 != 0 || chunk.length > 768) return false;
            palette = chunk;
        } else if (chunk.type == "IDAT" && palette.data) {
            in_data = true;
            if (!inflater.take(chunk.data, chunk.length)) return false;
        } else if (chunk.type == "IEND" && in_data && chunk.length == 0) {
            ended = true;
        } else {
            return false;
        }
    }
    if (!ended || at != size || !inflater.complete() || !unfilter_image(inflater.image())) {
        return false;
    }
    uint8_t* image = inflater.image();
    picture.planes.resize(frame_bytes);
    for (int y = 0; y < height; ++y)
        unpack_row(image + y * filtered_row_bytes + 1, picture.planes.data(), y);
    // Entries past 16 are never used; the rest of the registers stay zero.
    picture.palette.fill(0);
    const uint32_t entries = std::min<uint32_t>(palette.length / 3, max_colours);
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* rgb = palette.data + i * 3;
        set_palette_entry(picture.palette, static_cast<int>(i), {rgb[0], rgb[1], rgb[2]});
    }
    return true;
}

}  // namespace picture
