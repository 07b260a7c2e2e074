#include "shades/shade_rows.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace shades {

namespace {

constexpr int components = 3;  // G, R, B
constexpr int16_t max_component_error = 3;
// The most steps between two entries: components are bytes.
constexpr int max_steps = 255;

// The best candidate of one row so far, and its score: how far its step
// lies from the row's target step, plus its error. A candidate replaces it
// only with a lower score, so of equal ones the first offered stays.
struct Best {
    uint8_t colour = 0;
    int score = 0;

    void offer(uint8_t j, int candidate_score) {
        if (candidate_score < score) {
            colour = j;
            score = candidate_score;
        }
    }
};

const uint8_t* entry(const uint8_t* palette, int index) {
    return palette + index * components;
}

// The steps 0 .. n from the chosen colour a toward colour i, as `steps`
// lanes of Lane: the point at each step, rounded toward a (the same for
// every candidate), and how far each step lies from the two rows' target
// steps. A lane past n lies too far to be chosen.
template <typename Lane, int steps>
struct StepLanes {
    static constexpr Lane too_far = std::numeric_limits<Lane>::max() - max_component_error;

    Lane point[components][steps] = {};
    Lane distance_1[steps];
    Lane distance_2[steps];

    StepLanes(const uint8_t* from, const int16_t (&d)[components], int16_t n, int16_t t1,
              int16_t t2) {
        for (int c = 0; c < components; ++c)
            step_component(c, from[c], d[c], n);
        for (int k = 0; k < steps; ++k) {
            distance_1[k] = static_cast<Lane>(k <= n ? std::abs(k - t1) : too_far);
            distance_2[k] = static_cast<Lane>(k <= n ? std::abs(k - t2) : too_far);
        }
    }

    // Component c of the points at steps 0 .. n: from + d * k / n, the offset
    // cut toward from as integer division cuts it. |d| <= n, so the quotient
    // grows by at most one a step: a remainder that reaches n carries into
    // it, with no division at every step.
    void step_component(int c, uint8_t from, int16_t d, int16_t n) {
        const int sign = d < 0 ? -1 : 1;
        const int size = d < 0 ? -d : d;
        int quotient = 0;
        int remainder = 0;
        for (int k = 0; k <= n; ++k) {
            point[c][k] = static_cast<Lane>(from + sign * quotient);
            remainder += size;
            if (remainder >= n) {
                remainder -= n;
                ++quotient;
            }
        }
    }
};

// The lowest score of the candidate for both rows over the steps at which
// it is admissible (no component further than the error allows from the
// point); too_far or more where it is admissible at none. Every lane is
// computed without a branch, so that the compiler computes many at once;
// a candidate far from every point is computed like any other.
template <typename Lane, int steps>
void lowest_scores(const StepLanes<Lane, steps>& lanes, const uint8_t* candidate, int& first,
                   int& second) {
    constexpr Lane none = std::numeric_limits<Lane>::max();
    Lane error[steps] = {};
    for (int c = 0; c < components; ++c) {
        const auto v = static_cast<Lane>(candidate[c]);
        for (int k = 0; k < steps; ++k) {
            const Lane p = lanes.point[c][k];
            const auto distance = static_cast<Lane>(std::max(v, p) - std::min(v, p));
            error[k] = std::max(error[k], distance);
        }
    }
    Lane lowest_1 = none;
    Lane lowest_2 = none;
    for (int k = 0; k < steps; ++k) {
        const Lane e = error[k];
        // All ones where the step is not admissible, so that its score is
        // none (its sum may pass the lane's top; an admissible one, at most
        // too_far + the error, does not).
        const auto refused = static_cast<Lane>(-static_cast<int>(e > max_component_error));
        lowest_1 = std::min(lowest_1, static_cast<Lane>((lanes.distance_1[k] + e) | refused));
        lowest_2 = std::min(lowest_2, static_cast<Lane>((lanes.distance_2[k] + e) | refused));
    }
    first = lowest_1;
    second = lowest_2;
}

// Palette components of 0..15, as the screen's are, are at most 15 steps
// apart: their steps fit 16 lanes of a byte.
constexpr int few_steps = 16;

template <typename Lane, int steps>
void choose(const uint8_t* palette, const uint8_t* from, const int16_t (&d)[components], int16_t n,
            Best& first, Best& second) {
    const auto t1 = static_cast<int16_t>((6 * n) / 10);
    const auto t2 = static_cast<int16_t>((8 * n) / 10);
    const StepLanes<Lane, steps> lanes(from, d, n, t1, t2);
    // Colour i itself, at step 2n with error 8, until a candidate scores lower.
    first.score = std::abs(2 * n - t1) + 8;
    second.score = std::abs(2 * n - t2) + 8;
    // The candidates in order, each with its lowest score: the first of the
    // lowest wins, as offering its steps one by one would choose.
    for (int j = 0; j < 16; ++j) {
        const uint8_t* candidate = entry(palette, j);
        int score_1 = 0;
        int score_2 = 0;
        lowest_scores(lanes, candidate, score_1, score_2);
        first.offer(static_cast<uint8_t>(j), score_1);
        second.offer(static_cast<uint8_t>(j), score_2);
    }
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
    Best first{i};
    Best second{i};
    if (n < few_steps) {
        choose<uint8_t, few_steps>(palette, from, d, n, first, second);
    } else {
        choose<uint16_t, max_steps + 1>(palette, from, d, n, first, second);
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
