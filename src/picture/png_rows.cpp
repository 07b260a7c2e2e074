#include "picture/png_rows.h"

#include <algorithm>
#include <cstring>

#include "picture/adler32.h"
#include "picture/inflater.h"
#include "picture/png_format.h"
#include "picture/row_filters.h"

namespace picture {

namespace {

constexpr size_t zlib_header_bytes = 2;
constexpr size_t zlib_trailer_bytes = 4;

// Deflate with a 32 KiB window, no dictionary, the check bits right.
bool header_is_plain(const uint8_t* header) {
    const unsigned word = header[0] << 8 | header[1];
    return header[0] == 0x78 && (header[1] & 0x20) == 0 && word % 31 == 0;
}

}  // namespace

PngRows::PngRows(size_t row_size, size_t pixel_bytes, int rows, RowSink sink)
    : row_bytes_(row_size),
      pixel_bytes_(pixel_bytes),
      rows_(rows),
      sink_(std::move(sink)),
      partial_(std::make_unique_for_overwrite<uint8_t[]>(row_size + 1)),
      lines_(std::make_unique_for_overwrite<uint8_t[]>(3 * row_size)) {
    std::memset(lines_.get() + 2 * row_size, 0, row_size);
}

void PngRows::take(const uint8_t* data, size_t size) {
    if (chunks_ == 0) {
        first_data_ = data;
        first_size_ = size;
    } else {
        if (chunks_ == 1) joined_.assign(first_data_, first_data_ + first_size_);
        joined_.insert(joined_.end(), data, data + size);
    }
    ++chunks_;
}

bool PngRows::read_rows() {
    const uint8_t* stream = chunks_ > 1 ? joined_.data() : first_data_;
    const size_t size = chunks_ > 1 ? joined_.size() : first_size_;
    if (size < zlib_header_bytes + zlib_trailer_bytes || !header_is_plain(stream)) return false;
    const size_t image_bytes = static_cast<size_t>(rows_) * (row_bytes_ + 1);
    size_t used = 0;
    uint32_t adler = adler32_start;
    const bool inflated = inflate_stream(
        stream + zlib_header_bytes, size - zlib_header_bytes, image_bytes,
        [&](const uint8_t* bytes, size_t count) {
            adler = adler32_update(adler, bytes, count);
            return take_bytes(bytes, count);
        },
        used);
    const size_t after = zlib_header_bytes + used;
    return inflated && y_ == rows_ && partial_bytes_ == 0 && size - after == zlib_trailer_bytes &&
           u32_at(stream + after) == adler;
}

// Whole rows where they lie; the start of one that goes on in the next
// bytes kept aside.
bool PngRows::take_bytes(const uint8_t* bytes, size_t size) {
    const size_t line = row_bytes_ + 1;
    if (partial_bytes_ > 0) {
        const size_t taken = std::min(line - partial_bytes_, size);
        std::memcpy(partial_.get() + partial_bytes_, bytes, taken);
        partial_bytes_ += taken;
        bytes += taken;
        size -= taken;
        if (partial_bytes_ < line) return true;
        partial_bytes_ = 0;
        if (!hand_on_row(partial_.get())) return false;
    }
    for (; size >= line; bytes += line, size -= line) {
        if (!hand_on_row(bytes)) return false;
    }
    std::memcpy(partial_.get(), bytes, size);
    partial_bytes_ = size;
    return true;
}

bool PngRows::hand_on_row(const uint8_t* raw) {
    if (y_ == rows_) return false;
    uint8_t* row = lines_.get() + static_cast<size_t>(y_ % 2) * row_bytes_;
    const uint8_t* above = y_ == 0 ? lines_.get() + 2 * row_bytes_
                                   : lines_.get() + static_cast<size_t>(1 - y_ % 2) * row_bytes_;
    if (!unfilter_row(raw[0], raw + 1, above, row, row_bytes_, pixel_bytes_)) return false;
    const int y = y_++;
    return sink_(row, y == 0 ? nullptr : above, y);
}

}  // namespace picture
