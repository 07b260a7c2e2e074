// The filters of PNG rows undone: each byte of a row was stored as its
// difference from a prediction made of the bytes before it, the byte a
// pixel to the left, the byte above and the byte above that one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace picture {

// Row `raw` (without its filter byte), filtered with `filter`, unfiltered
// into `row` against the row `above` (zeros above the first row); bytes left
// of the first pixel count as zero. `pixel_bytes` is 1 or 3. False for a
// filter that does not exist.
bool unfilter_row(uint8_t filter, const uint8_t* raw, const uint8_t* above, uint8_t* row,
                  size_t size, size_t pixel_bytes);

}  // namespace picture
