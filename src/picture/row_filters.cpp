#include "picture/row_filters.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace picture {

namespace {

enum Filter : uint8_t { none = 0, sub = 1, up = 2, average = 3, paeth = 4 };

// The nearest of left, above and above_left to left + above - above_left,
// in that order where two are as near. Below a flat stretch of the row
// above (above = above_left, pixel after pixel, so the branch is well
// predicted) that is left, at once; elsewhere the three distances are
// compared without branches, which at the edges of areas would be
// mispredicted half of the time. The early answer shortens the chain that
// runs through every byte of a stretch, each waiting for the one to its
// left.
uint8_t paeth_of(int left, int above, int above_left) {
    if (above == above_left) return static_cast<uint8_t>(left);
    const int to_left = std::abs(above - above_left);
    const int to_above = std::abs(left - above_left);
    const int to_above_left = std::abs(left + above - 2 * above_left);
    const int not_left = to_above <= to_above_left ? above : above_left;
    return static_cast<uint8_t>(to_left <= to_above && to_left <= to_above_left ? left : not_left);
}

// Rows of flat areas go a run of whole pixels at a time: a run of
// differences that are all zero repeats the pixel to the left (for the
// filter from the left, and for paeth where the row above is flat there
// too), or, for paeth where the pixel to the left is the one above it,
// the row above. The runs are looked at a word at a time; a fill from a
// pattern of the pixel writes a few bytes past its run, which the next run
// writes over, so the runs at the end of a row go the slow way. Other pixels
// go one at a time with the bytes of the pixel to the left kept at hand,
// not read back from the row just written. Runs of five RGB pixels cost the
// least: longer ones more often hold an edge and go the slow way, shorter
// ones take more mispredicted choices.
template <size_t step>
constexpr size_t run_bytes = step == 3 ? 15 : 32;
constexpr size_t word_bytes = 8;
constexpr size_t pattern_bytes = 16;
// Whole patterns, each starting at a pixel.
template <size_t step>
constexpr size_t fill_stride = pattern_bytes - pattern_bytes % step;
// How far past its start a run's fill writes.
template <size_t step>
constexpr size_t fill_reach =
    (run_bytes<step> - 1) / fill_stride<step>* fill_stride<step> + pattern_bytes;

uint64_t word_at(const uint8_t* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The bits in which the run at `run` differs from the bytes `back` before
// it (none: zero); `back` 0 gives the run's own bits.
template <size_t step, size_t back>
uint64_t run_differs(const uint8_t* run) {
    constexpr size_t last = run_bytes<step> - word_bytes;
    uint64_t differ = 0;
    for (size_t at = 0; at < last; at += word_bytes)
        differ |= word_at(run + at) ^ (back == 0 ? 0 : word_at(run + at - back));
    return differ | (word_at(run + last) ^ (back == 0 ? 0 : word_at(run + last - back)));
}

template <size_t step>
bool all_zero(const uint8_t* run) {
    return run_differs<step, 0>(run) == 0;
}

// Whether the run of bytes at `run` is the run a pixel to the left.
template <size_t step>
bool repeats_left(const uint8_t* run) {
    return run_differs<step, step>(run) == 0;
}

// Eight bytes of the pixel repeated, starting at byte `phase` of it, as
// they lie in memory.
template <size_t step>
uint64_t repeated_word(const uint8_t (&pixel)[step], size_t phase) {
    uint64_t word = 0;
    for (size_t k = 0; k < word_bytes; ++k) {
        const size_t shift = std::endian::native == std::endian::little ? k : word_bytes - 1 - k;
        word |= uint64_t{pixel[(phase + k) % step]} << (8 * shift);
    }
    return word;
}

// The pixel to the left, repeated for fills; made again only when a fill
// follows pixels that changed it. It is made in registers: made in memory a
// few bytes at a time, it would be read back as a whole before those
// writes had gone through.
template <size_t step>
class PixelPattern {
  public:
    void changed() { made_ = false; }
    void fill(const uint8_t (&pixel)[step], uint8_t* run) {
        if (!made_) {
            first_ = repeated_word(pixel, 0);
            second_ = repeated_word(pixel, word_bytes);
            made_ = true;
        }
        for (size_t at = 0; at < run_bytes<step>; at += fill_stride<step>) {
            std::memcpy(run + at, &first_, word_bytes);
            std::memcpy(run + at + word_bytes, &second_, word_bytes);
        }
    }

  private:
    uint64_t first_ = 0;
    uint64_t second_ = 0;
    bool made_ = false;
};

// Always inlined: taken out as a function of its own, its pixel to the left
// would go through memory between the pixels.
template <size_t step, typename Predict>
[[gnu::always_inline]] inline void undo_pixels(const uint8_t* raw, uint8_t* row, size_t from,
                                               size_t to, uint8_t (&left)[step], Predict predict) {
    for (size_t i = from; i < to; i += step) {
        for (size_t k = 0; k < step; ++k) {
            left[k] = static_cast<uint8_t>(raw[i + k] + predict(i + k, left[k]));
            row[i + k] = left[k];
        }
    }
}

template <size_t step>
void undo_sub(const uint8_t* raw, uint8_t* row, size_t size) {
    constexpr size_t run = run_bytes<step>;
    uint8_t left[step] = {};
    PixelPattern<step> pattern;
    const auto predict = [](size_t, uint8_t a) { return a; };
    size_t i = 0;
    for (; i + fill_reach<step> <= size; i += run) {
        if (all_zero<step>(raw + i)) {
            pattern.fill(left, row + i);
        } else {
            undo_pixels(raw, row, i, i + run, left, predict);
            pattern.changed();
        }
    }
    undo_pixels(raw, row, i, size, left, predict);
}

void undo_up(const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size) {
    for (size_t i = 0; i < size; ++i)
        row[i] = static_cast<uint8_t>(raw[i] + above[i]);
}

template <size_t step>
void undo_average(const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size) {
    uint8_t left[step] = {};
    undo_pixels(raw, row, 0, size, left,
                [&](size_t i, uint8_t a) { return static_cast<uint8_t>((a + above[i]) >> 1); });
}

// The first pixel predicts from the one above (left and above left count
// as zero), the others from the nearest of the three. Where the differences
// are zero and the pixel to the left is the one above it, each pixel is the
// one above (with left and above left equal, the nearest is above), for as
// long as the differences stay zero: the whole stretch is one copy of the
// row above, as most of a paeth row of flat areas is.
template <size_t step>
void undo_paeth(const uint8_t* raw, const uint8_t* above, uint8_t* row, size_t size) {
    constexpr size_t run = run_bytes<step>;
    uint8_t left[step] = {};
    PixelPattern<step> pattern;
    undo_pixels(raw, row, 0, step, left, [&](size_t i, uint8_t) { return above[i]; });
    const auto predict = [&](size_t i, uint8_t a) {
        return paeth_of(a, above[i], above[i - step]);
    };
    size_t i = step;
    while (i + fill_reach<step> <= size) {
        if (!all_zero<step>(raw + i)) {
            undo_pixels(raw, row, i, i + run, left, predict);
            pattern.changed();
        } else if (std::memcmp(left, above + i - step, step) == 0) {
            size_t end = i + run;
            while (end + run <= size && all_zero<step>(raw + end))
                end += run;
            std::memcpy(row + i, above + i, end - i);
            std::memcpy(left, above + end - step, step);
            pattern.changed();
            i = end;
            continue;
        } else if (repeats_left<step>(above + i)) {
            pattern.fill(left, row + i);
        } else {
            undo_pixels(raw, row, i, i + run, left, predict);
            pattern.changed();
        }
        i += run;
    }
    undo_pixels(raw, row, i, size, left, predict);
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
            undo_paeth<step>(raw, above, row, size);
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
