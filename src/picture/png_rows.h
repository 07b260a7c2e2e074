// The image data of a PNG that is not interlaced: one zlib stream over the
// IDAT chunks, inflated a stretch at a time and unfiltered, each row handed
// on as soon as it is whole, so the image is never held in full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace picture {

class PngRows {
  public:
    // Row y, unfiltered, and the row above it (nullptr for the first);
    // false stops the stream.
    using RowSink = std::function<bool(const uint8_t* row, const uint8_t* above, int y)>;

    // `rows` rows of `row_size` bytes each (the filter byte not counted), whose
    // filters predict from the byte `pixel_bytes` to the left (1 or 3).
    PngRows(size_t row_size, size_t pixel_bytes, int rows, RowSink sink);

    // The data of the next IDAT chunk, which must stay where it is until
    // read_rows.
    void take(const uint8_t* data, size_t size);
    // Every row of the data taken handed on, the stream ended and its
    // checksum right, nothing after it. False from the first fault on: a
    // zlib header this reader leaves to others (another window than 32 KiB,
    // a dictionary), data zlib refuses, a filter that does not exist, more
    // data than the image or less, or the sink's refusal.
    bool read_rows();

  private:
    bool take_bytes(const uint8_t* bytes, size_t size);
    bool hand_on_row(const uint8_t* raw);

    size_t row_bytes_;
    size_t pixel_bytes_;
    int rows_;
    RowSink sink_;
    const uint8_t* first_data_ = nullptr;  // the data of a single chunk
    size_t first_size_ = 0;
    std::vector<uint8_t> joined_;  // the data of several, one after the other
    size_t chunks_ = 0;
    std::unique_ptr<uint8_t[]> partial_;  // the start of a row, filter byte first
    size_t partial_bytes_ = 0;
    std::unique_ptr<uint8_t[]> lines_;  // two unfiltered rows and a row of zeros
    int y_ = 0;
};

}  // namespace picture
