// Only the libpng reader measures the tail (png_io.cpp): a build without
// libpng and zlib (the web page) has nothing of it.
#if !defined(SMOOTH98_PLAIN_PNG_ONLY)

#include "picture/png_tail.h"

#include <zlib.h>

#include <algorithm>

#include "picture/picture.h"
#include "picture/png_format.h"
#include "picture/png_io.h"

namespace picture {

namespace {

uint64_t data_row_bytes(uint64_t pixels, const ImageForm& form) {
    return (pixels * static_cast<uint64_t>(form.bit_depth * form.channels) + 7) / 8;
}

// Inflates the image data up to the picture's end, then counts what follows.
class DataAfterRows {
  public:
    DataAfterRows(uint64_t image_bytes, uint64_t limit) : left_(image_bytes), limit_(limit) {
        stream_.zalloc = Z_NULL;
        stream_.zfree = Z_NULL;
        stream_.opaque = Z_NULL;
        opened_ = inflateInit(&stream_) == Z_OK;
        ready_ = opened_;
    }
    ~DataAfterRows() {
        if (opened_) inflateEnd(&stream_);
    }
    DataAfterRows(const DataAfterRows&) = delete;
    DataAfterRows& operator=(const DataAfterRows&) = delete;

    // False once nothing more needs to be seen.
    bool take(uint8_t* data, size_t size) {
        if (!ready_) return false;
        if (left_ > 0) {
            stream_.next_in = data;
            stream_.avail_in = static_cast<uInt>(size);
            while (left_ > 0 && stream_.avail_in > 0) {
                const auto room = static_cast<uInt>(std::min<uint64_t>(left_, sizeof scratch_));
                stream_.next_out = scratch_;
                stream_.avail_out = room;
                const int result = inflate(&stream_, Z_NO_FLUSH);
                left_ -= room - stream_.avail_out;
                const bool ended_early = result == Z_STREAM_END && left_ > 0;
                if ((result != Z_OK && result != Z_STREAM_END) || ended_early) {
                    ready_ = false;
                    return false;
                }
                if (result == Z_STREAM_END) break;
            }
            size = stream_.avail_in;
        }
        if (left_ == 0) after_ += size;
        return after_ <= limit_;
    }
    uint64_t after() const { return left_ == 0 ? after_ : 0; }

  private:
    z_stream stream_{};
    bool opened_ = false;
    bool ready_ = false;  // the data read so far inflates as it should
    uint64_t left_;
    uint64_t limit_;
    uint64_t after_ = 0;
    uint8_t scratch_[1 << 15];
};

}  // namespace

uint64_t image_data_bytes(const ImageForm& form) {
    if (!form.interlaced) return form.height * (1 + data_row_bytes(form.width, form));
    struct Pass {
        uint32_t x0, y0, dx, dy;
    };
    constexpr Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t bytes = 0;
    for (const Pass& pass : passes) {
        const uint64_t columns =
            form.width > pass.x0 ? (form.width - pass.x0 + pass.dx - 1) / pass.dx : 0;
        const uint64_t rows =
            form.height > pass.y0 ? (form.height - pass.y0 + pass.dy - 1) / pass.dy : 0;
        if (columns > 0 && rows > 0) bytes += rows * (1 + data_row_bytes(columns, form));
    }
    return bytes;
}

uint64_t image_data_after_rows(const ReadBytes& read, uint64_t image_bytes, uint64_t limit) {
    DataAfterRows data(image_bytes, limit);
    uint8_t piece[1 << 16];
    // Reads `count` bytes into piece (at most its size) or fails.
    const auto read_piece = [&](size_t count) { return read(piece, count) == count; };
    uint64_t skipped = 0;
    bool data_seen = false;
    bool more = read_piece(sizeof png_signature);
    while (more) {
        if (!read_piece(8)) break;
        uint32_t length = u32_at(piece);
        const bool image_data = std::equal(piece + 4, piece + 8, "IDAT");
        if (!image_data && data_seen) break;
        data_seen = data_seen || image_data;
        while (more && length > 0) {
            const size_t want = std::min<size_t>(length, sizeof piece);
            more = read_piece(want) &&
                   (image_data ? data.take(piece, want) : (skipped += want) <= largest_png_bytes);
            length -= static_cast<uint32_t>(want);
        }
        more = more && read_piece(4);  // the chunk's checksum
    }
    return data.after();
}

}  // namespace picture

#endif  // !SMOOTH98_PLAIN_PNG_ONLY
