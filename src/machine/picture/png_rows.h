// The image data of a PNG that is not interlaced: one zlib stream over the
// IDAT chunks, inflated a few rows at a time and unfiltered, each row handed
// on as soon as it is whole, so the image is never held in full. The stream
// is inflated without zlib's checksum, which is checked here, faster.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace picture {

class PngRows {
  public:
    // Row y, unfiltered; false stops the stream.
    using RowSink = std::function<bool(const uint8_t* row, int y)>;

    // `rows` rows of `row_bytes` each (the filter byte not counted), whose
    // filters predict from the byte `pixel_bytes` to the left (1 or 3).
    PngRows(size_t row_bytes, size_t pixel_bytes, int rows, RowSink sink);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // The data of the next IDAT chunk. False from the first fault on: a zlib
    // header this reader leaves to others (another window than 32 KiB, a
    // dictionary), data zlib refuses, a filter that does not exist, more
    // data than the image, or the sink's refusal.
    bool take(const uint8_t* data, size_t size);
    // Every row given, the stream ended and its checksum right.
    bool complete() const;

  private:
    bool take_header(const uint8_t*& data, size_t& size);
    bool inflate_rows(const uint8_t*& data, size_t& size);
    bool hand_on_rows();
    bool take_trailer(const uint8_t* data, size_t size);

    size_t row_bytes_;
    size_t pixel_bytes_;
    int rows_;
    RowSink sink_;
    z_stream stream_{};
    bool ready_ = false;
    bool failed_ = false;
    bool ended_ = false;
    uint8_t header_[2] = {};
    size_t header_seen_ = 0;
    uint8_t trailer_[4] = {};
    size_t trailer_seen_ = 0;
    uint32_t adler_;
    std::unique_ptr<uint8_t[]> inflated_;  // a few filtered rows
    size_t filled_ = 0;
    std::unique_ptr<uint8_t[]> lines_;  // two unfiltered rows and a row of zeros
    int y_ = 0;
};

}  // namespace picture
