#include "machine/picture/png_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "machine/picture/adler32.h"

namespace picture {

namespace {

constexpr int rows_a_batch = 8;
constexpr int window_bits = 15;

uint8_t paeth(int left, int above, int above_left) {
    const int to_left = std::abs(above - above_left);
    const int to_above = std::abs(left - above_left);
    const int to_above_left = std::abs(left + above - 2 * above_left);
    if (to_left <= to_above && to_left <= to_above_left) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(to_above <= to_above_left ? above : above_left);
}

// The filters that predict from the left run a pixel at a time with the
// left pixel's bytes kept at hand, not read back from the row just written.
template <size_t step, typename Predict>
void unfilter_from_left(const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size,
                        Predict predict) {
    uint8_t left[step] = {};
    uint8_t above_left[step] = {};
    for (size_t i = 0; i < size; i += step) {
        for (size_t k = 0; k < step; ++k) {
            left[k] =
                static_cast<uint8_t>(raw[i + k] + predict(left[k], above[i + k], above_left[k]));
            above_left[k] = above[i + k];
            row[i + k] = left[k];
        }
    }
}

// Row `raw` unfiltered into `row` against the row `above` (zeros above the
// first); false for a filter that does not exist. Bytes left of the row's
// first pixel count as zero.
template <size_t step>
bool unfilter(uint8_t filter, const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size) {
    switch (filter) {
        case 0:
            std::memcpy(row, raw, size);
            return true;
        case 1:
            unfilter_from_left<step>(raw, above, row, size, [](int a, int, int) { return a; });
            return true;
        case 2:
            for (size_t i = 0; i < size; ++i)
                row[i] = static_cast<uint8_t>(raw[i] + above[i]);
            return true;
        case 3:
            unfilter_from_left<step>(raw, above, row, size,
                                     [](int a, int b, int) { return (a + b) >> 1; });
            return true;
        case 4:
            unfilter_from_left<step>(raw, above, row, size, paeth);
            return true;
        default:
            return false;
    }
}

}  // namespace

PngRows::PngRows(size_t row_bytes, size_t pixel_bytes, int rows, RowSink sink)
    : row_bytes_(row_bytes),
      pixel_bytes_(pixel_bytes),
      rows_(rows),
      sink_(std::move(sink)),
      adler_(adler32_start),
      inflated_(std::make_unique_for_overwrite<uint8_t[]>(rows_a_batch * (row_bytes + 1))),
      lines_(std::make_unique_for_overwrite<uint8_t[]>(3 * row_bytes)) {
    std::memset(lines_.get() + 2 * row_bytes, 0, row_bytes);
    ready_ = inflateInit2(&stream_, -window_bits) == Z_OK;
}

PngRows::~PngRows() {
    if (ready_) inflateEnd(&stream_);
}

bool PngRows::take(const uint8_t* data, size_t size) {
    failed_ = failed_ || !ready_ || !take_header(data, size) || !inflate_rows(data, size) ||
              !take_trailer(data, size);
    return !failed_;
}

bool PngRows::complete() const {
    const uint32_t stored = static_cast<uint32_t>(trailer_[0]) << 24 |
                            static_cast<uint32_t>(trailer_[1]) << 16 |
                            static_cast<uint32_t>(trailer_[2]) << 8 | trailer_[3];
    return !failed_ && ended_ && trailer_seen_ == sizeof trailer_ && stored == adler_ &&
           y_ == rows_ && filled_ == 0;
}

// Deflate with a 32 KiB window, no dictionary, the check bits right.
bool PngRows::take_header(const uint8_t*& data, size_t& size) {
    while (header_seen_ < sizeof header_ && size > 0) {
        header_[header_seen_++] = *data++;
        --size;
        if (header_seen_ < sizeof header_) continue;
        const unsigned word = header_[0] << 8 | header_[1];
        if (header_[0] != 0x78 || (header_[1] & 0x20) != 0 || word % 31 != 0) return false;
    }
    return true;
}

// Inflates until the chunk's data or the stream is used up, handing on each
// row as it is whole. Once the image is whole, a byte of room shows whether
// the stream holds more.
bool PngRows::inflate_rows(const uint8_t*& data, size_t& size) {
    const size_t line = row_bytes_ + 1;
    stream_.next_in = const_cast<uint8_t*>(data);
    stream_.avail_in = static_cast<uInt>(size);
    while (!ended_ && stream_.avail_in > 0) {
        const size_t image_left = static_cast<size_t>(rows_ - y_) * line - filled_;
        const size_t room = std::min(rows_a_batch * line - filled_, image_left);
        uint8_t surplus = 0;
        uint8_t* out = room > 0 ? inflated_.get() + filled_ : &surplus;
        stream_.next_out = out;
        stream_.avail_out = room > 0 ? static_cast<uInt>(room) : 1;
        const int state = inflate(&stream_, Z_NO_FLUSH);
        const size_t produced = static_cast<size_t>(stream_.next_out - out);
        if (state != Z_OK && state != Z_STREAM_END) return false;
        if (room == 0 && produced > 0) return false;
        adler_ = adler32_update(adler_, out, produced);
        filled_ += room > 0 ? produced : 0;
        ended_ = state == Z_STREAM_END;
        if (!hand_on_rows()) return false;
    }
    data = stream_.next_in;
    size = stream_.avail_in;
    return true;
}

bool PngRows::hand_on_rows() {
    const size_t line = row_bytes_ + 1;
    size_t at = 0;
    for (; filled_ - at >= line; at += line, ++y_) {
        const uint8_t* raw = inflated_.get() + at;
        uint8_t* row = lines_.get() + static_cast<size_t>(y_ % 2) * row_bytes_;
        const uint8_t* above = y_ == 0
                                   ? lines_.get() + 2 * row_bytes_
                                   : lines_.get() + static_cast<size_t>(1 - y_ % 2) * row_bytes_;
        const bool unfiltered = pixel_bytes_ == 3
                                    ? unfilter<3>(raw[0], raw + 1, above, row, row_bytes_)
                                    : unfilter<1>(raw[0], raw + 1, above, row, row_bytes_);
        if (!unfiltered || !sink_(row, y_)) return false;
    }
    std::memmove(inflated_.get(), inflated_.get() + at, filled_ - at);
    filled_ -= at;
    return true;
}

// What follows the end of the deflated data: the checksum and nothing more.
bool PngRows::take_trailer(const uint8_t* data, size_t size) {
    if (size == 0) return true;
    if (!ended_ || size > sizeof trailer_ - trailer_seen_) return false;
    std::memcpy(trailer_ + trailer_seen_, data, size);
    trailer_seen_ += size;
    return true;
}

}  // namespace picture
