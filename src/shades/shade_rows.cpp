#include "shades/shade_rows.h"

#include <algorithm>
#include <cstdlib>

namespace shades {

namespace {

constexpr int components = 3;  // G, R, B
constexpr int16_t max_component_error = 3;
// The most steps between two entries: components are bytes.
constexpr int max_steps = 255;

// The best candidate of one row so far.
struct Best {
    uint8_t colour = 0;
    int16_t position = 0;
    int16_t error = 0;

    int16_t score(int16_t target) const {
        return static_cast<int16_t>(std::abs(position - target) + error);
    }
    void offer(uint8_t j, int16_t k, int16_t e, int16_t target) {
        if (std::abs(k - target) + e < score(target)) {
            colour = j;
            position = k;
            error = e;
        }
    }
};

const uint8_t* entry(const uint8_t* palette, int index) {
    return palette + index * components;
}

void derive_pair(uint8_t a, uint8_t i, const uint8_t* palette, uint8_t& s1, uint8_t& s2) {
    const uint8_t* from = entry(palette, a);
    const uint8_t* to = entry(palette, i);
    int16_t d[components];
    int16_t n = 0;
    for (int c = 0; c < components; ++c) {
        d[c] = static_cast<int16_t>(to[c] - from[c]);
        n = std::max<int16_t>(n, static_cast<int16_t>(std::abs(d[c])));
    }
    const auto t1 = static_cast<int16_t>((6 * n) / 10);
    const auto t2 = static_cast<int16_t>((8 * n) / 10);
    const int16_t m = n != 0 ? n : 1;
    Best first{i, static_cast<int16_t>(2 * n), 8};
    Best second = first;

    // The point at step k, rounded toward the chosen colour: the same for
    // every candidate.
    int16_t points[max_steps + 1][components];
    for (int16_t k = 0; k <= n; ++k) {
        for (int c = 0; c < components; ++c)
            points[k][c] = static_cast<int16_t>(from[c] + (d[c] * k) / m);
    }
    // Every point lies between the two colours, component by component: a
    // candidate further than the error allows from that range in any
    // component is admissible at no step, and is passed over at once.
    const auto out_of_reach = [&](const uint8_t* candidate) {
        for (int c = 0; c < components; ++c) {
            const int low = std::min(from[c], to[c]) - max_component_error;
            const int high = std::max(from[c], to[c]) + max_component_error;
            if (candidate[c] < low || candidate[c] > high) return true;
        }
        return false;
    };
    for (int j = 0; j < 16; ++j) {
        const uint8_t* candidate = entry(palette, j);
        if (out_of_reach(candidate)) continue;
        for (int16_t k = 0; k <= n; ++k) {
            int16_t e = 0;
            bool admissible = true;
            for (int c = 0; c < components; ++c) {
                const auto error = static_cast<int16_t>(std::abs(candidate[c] - points[k][c]));
                if (error > max_component_error) admissible = false;
                e = std::max(e, error);
            }
            if (!admissible) continue;
            first.offer(static_cast<uint8_t>(j), k, e, t1);
            second.offer(static_cast<uint8_t>(j), k, e, t2);
        }
    }
    s1 = first.colour;
    s2 = second.colour;
}

}  // namespace

ShadeRows derive_shade_rows(uint8_t a, const uint8_t* palette) {
    ShadeRows rows;
    for (uint8_t i = 0; i < 16; ++i) {
        if (i == a) {
            rows.row_1[i] = a;
            rows.row_2[i] = a;
            continue;
        }
        derive_pair(a, i, palette, rows.row_1[i], rows.row_2[i]);
    }
    return rows;
}

}  // namespace shades
