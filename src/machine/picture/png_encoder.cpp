#include "machine/picture/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "machine/picture/adler32.h"
#include "machine/picture/plane_rows.h"

namespace picture {

namespace {

constexpr uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Width, height, depth 4, palette, deflate, adaptive filters, no interlace.
constexpr uint8_t header[13] = {0, 0, 2, 128, 0, 0, 1, 144, 4, 3, 0, 0, 0};
// Deflate, a 32 KiB window, the fastest level, no dictionary.
constexpr uint8_t zlib_header[2] = {0x78, 0x01};
constexpr int fastest_level = 1;
constexpr int window_bits = 15;
constexpr int memory_level = 8;
constexpr size_t filtered_row_bytes = packed_row_bytes + 1;
constexpr int rows_a_batch = 16;

void put_u32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

bool write_chunk(std::FILE* file, const char* type, const uint8_t* data, size_t size) {
    uint8_t head[8];
    put_u32(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(crc32(0, nullptr, 0), head + 4, 4);
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    uint8_t tail[4];
    put_u32(tail, static_cast<uint32_t>(crc));
    return std::fwrite(head, 1, 8, file) == 8 &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail, 1, 4, file) == 4;
}

// The zlib stream cut into IDAT chunks, as the PNG library cuts it: every
// full chunk as it fills, and at the end what is left, if anything.
class IdatChunks {
  public:
    explicit IdatChunks(std::FILE* file) : file_(file) {}
    bool put(const uint8_t* bytes, size_t size) {
        while (size > 0) {
            const size_t taken = std::min(size, idat_chunk_bytes - used_);
            std::memcpy(chunk_ + used_, bytes, taken);
            used_ += taken;
            bytes += taken;
            size -= taken;
            if (used_ == idat_chunk_bytes && !flush()) return false;
        }
        return true;
    }
    bool finish() { return used_ == 0 || flush(); }

  private:
    bool flush() {
        const bool written = write_chunk(file_, "IDAT", chunk_, used_);
        used_ = 0;
        return written;
    }
    std::FILE* file_;
    uint8_t chunk_[idat_chunk_bytes];
    size_t used_ = 0;
};

class RawDeflater {
  public:
    RawDeflater() {
        ready_ = deflateInit2(&stream_, fastest_level, Z_DEFLATED, -window_bits, memory_level,
                              Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~RawDeflater() {
        if (ready_) deflateEnd(&stream_);
    }
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;

    // Deflates `size` bytes (the last of the stream with `last`) into `out`.
    bool take(const uint8_t* bytes, size_t size, bool last, IdatChunks& out) {
        if (!ready_) return false;
        stream_.next_in = const_cast<uint8_t*>(bytes);
        stream_.avail_in = static_cast<uInt>(size);
        int state = Z_OK;
        do {
            uint8_t deflated[idat_chunk_bytes];
            stream_.next_out = deflated;
            stream_.avail_out = sizeof deflated;
            state = deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
            if (state == Z_STREAM_ERROR) return false;
            if (!out.put(deflated, sizeof deflated - stream_.avail_out)) return false;
        } while (stream_.avail_out == 0 || (last && state != Z_STREAM_END));
        return true;
    }

  private:
    z_stream stream_{};
    bool ready_ = false;
};

bool write_image_data(std::FILE* file, const uint8_t* planes) {
    IdatChunks chunks(file);
    RawDeflater deflater;
    if (!chunks.put(zlib_header, sizeof zlib_header)) return false;
    uint32_t adler = adler32_start;
    uint8_t rows[rows_a_batch * filtered_row_bytes];
    for (int first = 0; first < height; first += rows_a_batch) {
        const int count = std::min(rows_a_batch, height - first);
        for (int n = 0; n < count; ++n) {
            uint8_t* row = rows + n * filtered_row_bytes;
            row[0] = 0;  // no filter
            pack_row(planes, first + n, row + 1);
        }
        const size_t size = static_cast<size_t>(count) * filtered_row_bytes;
        adler = adler32_update(adler, rows, size);
        if (!deflater.take(rows, size, first + count == height, chunks)) return false;
    }
    uint8_t trailer[4];
    put_u32(trailer, adler);
    return chunks.put(trailer, sizeof trailer) && chunks.finish();
}

}  // namespace

bool encode_png(std::FILE* file, const Picture& picture, std::string& error) {
    uint8_t colours[max_colours * 3];
    for (int i = 0; i < max_colours; ++i) {
        const Rgb colour = palette_entry(picture.palette, i);
        colours[i * 3 + 0] = colour.red;
        colours[i * 3 + 1] = colour.green;
        colours[i * 3 + 2] = colour.blue;
    }
    const bool written = std::fwrite(signature, 1, sizeof signature, file) == sizeof signature &&
                         write_chunk(file, "IHDR", header, sizeof header) &&
                         write_chunk(file, "PLTE", colours, sizeof colours) &&
                         write_image_data(file, picture.planes.data()) &&
                         write_chunk(file, "IEND", nullptr, 0);
    if (!written) error.clear();  // the writer names the file and the system's reason
    return written;
}

}  // namespace picture
