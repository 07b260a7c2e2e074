// The segment rasteriser the lasso is built from: the interactive capture
// draws its rubber lines with it, and the lasso's mask is made of its pixels.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace lasso {

struct Point {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const Point&) const = default;
};

// Calls plot(x, y, crossing) for every pixel of the segment from `from` to
// `to`, both ends included. `crossing` is true for exactly one pixel of every
// row the segment covers: every pixel of a steep segment, the leftmost one of
// each row of a flat one. The same pixels whichever way the segment is
// traced; nothing when the ends coincide.
//
// Each minor coordinate is computed directly, (db * i) / da truncating toward
// zero, so no error term accumulates and both directions give the same pixels.
template <typename Plot>
void trace_segment(Point from, Point to, Plot&& plot) {
    // A difference of two coordinates made into the number of columns or rows
    // spanned, with its sign.
    auto span_of = [](int32_t a, int32_t b) {
        const int32_t difference = b - a;
        return difference + ((difference > 0) - (difference < 0));
    };
    const int32_t dx = span_of(from.x, to.x);
    const int32_t dy = span_of(from.y, to.y);
    const bool steep = std::abs(dy) > std::abs(dx);
    int32_t a1 = steep ? from.y : from.x;
    int32_t b1 = steep ? from.x : from.y;
    int32_t a2 = steep ? to.y : to.x;
    int32_t b2 = steep ? to.x : to.y;
    int32_t da = steep ? dy : dx;
    int32_t db = steep ? dx : dy;
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
        da = -da;
        db = -db;
    }
    for (int32_t i = 0; i < da; ++i) {
        const int32_t step = db * i / da;
        // A flat segment crosses a row once: at the first pixel it has there.
        const bool crossing = steep || i == 0 || step != db * (i - 1) / da;
        const int32_t minor = b1 + step;
        const int32_t major = a1 + i;
        if (steep) {
            plot(static_cast<int16_t>(minor), static_cast<int16_t>(major), crossing);
        } else {
            plot(static_cast<int16_t>(major), static_cast<int16_t>(minor), crossing);
        }
    }
}

}  // namespace lasso
