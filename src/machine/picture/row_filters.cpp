#include "machine/picture/row_filters.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace picture {

namespace {

enum Filter : uint8_t { none = 0, sub = 1, up = 2, average = 3, paeth = 4 };

uint8_t paeth_of(int left, int above, int above_left) {
    const int to_left = std::abs(above - above_left);
    const int to_above = std::abs(left - above_left);
    const int to_above_left = std::abs(left + above - 2 * above_left);
    if (to_left <= to_above && to_left <= to_above_left) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(to_above <= to_above_left ? above : above_left);
}

template <size_t step>
void undo_sub(const uint8_t* raw, uint8_t* row, size_t size) {
    std::memcpy(row, raw, step);
    for (size_t i = step; i < size; ++i)
        row[i] = static_cast<uint8_t>(raw[i] + row[i - step]);
}

void undo_up(const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size) {
    for (size_t i = 0; i < size; ++i)
        row[i] = static_cast<uint8_t>(raw[i] + above[i]);
}

template <size_t step>
void undo_average(const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size) {
    for (size_t i = 0; i < step; ++i)
        row[i] = static_cast<uint8_t>(raw[i] + (above[i] >> 1));
    for (size_t i = step; i < size; ++i)
        row[i] = static_cast<uint8_t>(raw[i] + ((row[i - step] + above[i]) >> 1));
}

template <size_t step>
void undo_paeth(const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size) {
    for (size_t i = 0; i < step; ++i)
        row[i] = static_cast<uint8_t>(raw[i] + above[i]);
    for (size_t i = step; i < size; ++i)
        row[i] = static_cast<uint8_t>(raw[i] + paeth_of(row[i - step], above[i], above[i - step]));
}

#if defined(__SSE2__)

__m128i three_bytes(const uint8_t* at) {
    return _mm_cvtsi32_si128(at[0] | at[1] << 8 | at[2] << 16);
}

// The three channels of a pixel side by side in 16-bit lanes: the
// prediction is chosen for all three at once, nearest first, ties to the
// left, then to the byte above.
void undo_paeth_of_rgb(const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low_byte = _mm_set1_epi16(0xff);
    const auto magnitude = [&](__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(zero, x)); };
    const auto choose = [](__m128i mask, __m128i yes, __m128i no) {
        return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
    };
    __m128i left = zero;
    __m128i above_left = zero;
    for (size_t i = 0; i < size; i += 3) {
        const __m128i up_pixel = _mm_unpacklo_epi8(three_bytes(above + i), zero);
        const __m128i difference = _mm_unpacklo_epi8(three_bytes(raw + i), zero);
        const __m128i to_left_signed = _mm_sub_epi16(up_pixel, above_left);
        const __m128i to_above_signed = _mm_sub_epi16(left, above_left);
        const __m128i to_left = magnitude(to_left_signed);
        const __m128i to_above = magnitude(to_above_signed);
        const __m128i to_above_left = magnitude(_mm_add_epi16(to_left_signed, to_above_signed));
        const __m128i nearest = _mm_min_epi16(to_above_left, _mm_min_epi16(to_left, to_above));
        const __m128i predicted =
            choose(_mm_cmpeq_epi16(nearest, to_left), left,
                   choose(_mm_cmpeq_epi16(nearest, to_above), up_pixel, above_left));
        left = _mm_and_si128(_mm_add_epi16(difference, predicted), low_byte);
        above_left = up_pixel;
        const auto bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(left, left)));
        row[i] = static_cast<uint8_t>(bytes);
        row[i + 1] = static_cast<uint8_t>(bytes >> 8);
        row[i + 2] = static_cast<uint8_t>(bytes >> 16);
    }
}

#endif

template <size_t step>
void undo_paeth_of(const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size) {
#if defined(__SSE2__)
    if constexpr (step == 3) return undo_paeth_of_rgb(raw, above, row, size);
#endif
    undo_paeth<step>(raw, above, row, size);
}

template <size_t step>
bool unfilter(uint8_t filter, const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size) {
    switch (filter) {
        case none:
            std::memcpy(row, raw, size);
            return true;
        case sub:
            undo_sub<step>(raw, row, size);
            return true;
        case up:
            undo_up(raw, above, row, size);
            return true;
        case average:
            undo_average<step>(raw, above, row, size);
            return true;
        case paeth:
            undo_paeth_of<step>(raw, above, row, size);
            return true;
        default:
            return false;
    }
}

}  // namespace

bool unfilter_row(uint8_t filter, const uint8_t* raw, const uint8_t* above, uint8_t* row,
                  size_t size, size_t pixel_bytes) {
    return pixel_bytes == 3 ? unfilter<3>(filter, raw, above, row, size)
                            : unfilter<1>(filter, raw, above, row, size);
}

}  // namespace picture
