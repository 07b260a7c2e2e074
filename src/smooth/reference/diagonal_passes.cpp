// up_right_pass and up_left_pass. Both are written once, in the coordinates of
// the up-right pass; the up-left pass sees the box mirrored left to right
// (column u stands for x = left + right - 1 - u of the box).
#include "smooth/reference/diagonal_passes.h"

#include "smooth/line_spans.h"
#include "smooth/reference/line_runs.h"
#include "smooth/step_marks.h"

namespace smooth {

namespace {

struct UpRight {
    const PassInput& in;
    int16_t x(int16_t u) const { return u; }
    Run run(int16_t u, int16_t y) const { return up_right_run(in, x(u), y); }
    void set_span(uint8_t* mask, int16_t u, int16_t y, int16_t n) const {
        set_up_right_span(mask, x(u), y, n);
    }
};

struct UpLeft {
    const PassInput& in;
    int16_t x(int16_t u) const { return static_cast<int16_t>(in.box.left + in.box.right - 1 - u); }
    Run run(int16_t u, int16_t y) const { return up_left_run(in, x(u), y); }
    void set_span(uint8_t* mask, int16_t u, int16_t y, int16_t n) const {
        set_up_left_span(mask, x(u), y, n);
    }
};

template <typename Direction>
struct Cursor {
    const Direction& direction;
    int16_t u = 0;
    int16_t y = 0;
    int16_t length = 0;
    int16_t bit = 0;

    int16_t next_u() const { return static_cast<int16_t>(u + length); }
    int16_t next_y() const { return static_cast<int16_t>(y - length); }
    void advance() {
        u = next_u();
        y = next_y();
        const Run run = direction.run(u, y);
        bit = run.bit;
        length = run.length;
    }
    // Advances until the run holds the pixel of this line in column target_u.
    void reach(int16_t target_u) {
        while (next_u() <= target_u)
            advance();
    }
};

// The first pixel of line u + y = k: on the first column, or on the bottom row.
template <typename Direction>
Cursor<Direction> cursor_at_line(const Direction& d, int k) {
    const Box& box = d.in.box;
    if (k - box.left <= box.bottom - 1) {
        return {d, box.left, static_cast<int16_t>(k - box.left)};
    }
    return {d, static_cast<int16_t>(k - (box.bottom - 1)), static_cast<int16_t>(box.bottom - 1)};
}

template <typename Direction>
void mark(const Direction& d, int16_t u, int16_t y, int16_t h, bool back_from_end) {
    const StepLengths lengths = lengths_without_replacement(d.in.values, h);
    // A span back from the end starts length - 1 pixels before E along the line.
    auto place = [&](uint8_t* mask, int16_t n) {
        if (n == 0) return;
        if (back_from_end) {
            d.set_span(mask, static_cast<int16_t>(u - n + 1), static_cast<int16_t>(y + n - 1), n);
        } else {
            d.set_span(mask, u, y, n);
        }
    };
    place(d.in.shade_mask_1, lengths.level_1);
    place(d.in.shade_mask_2, lengths.level_2);
}

template <typename Direction>
void walk_line(const Direction& d, int k) {
    const int16_t sel_left = d.in.box.left;
    const int16_t sel_top = d.in.box.top;
    const int16_t sel_right = d.in.box.right;
    const int16_t sel_bottom = d.in.box.bottom;
    Cursor<Direction> current = cursor_at_line(d, k);
    Cursor<Direction> before = cursor_at_line(d, k - 1);
    Cursor<Direction> after = cursor_at_line(d, k + 1);

    while (current.next_y() >= sel_top && current.next_u() < sel_right) {
        current.advance();
        if (current.bit != 0) continue;
        const int16_t su = current.u;
        const int16_t sy = current.y;
        const int16_t g = current.length;

        if (su > sel_left && sy < sel_bottom - 1) {
            int16_t over_before = 0;
            before.reach(static_cast<int16_t>(su - 1));  // the pixel left of S
            if (before.bit != 0) over_before = static_cast<int16_t>(before.next_u() - su);
            int16_t over_after = 0;
            after.reach(su);  // the pixel below S
            if (after.bit != 0) over_after = static_cast<int16_t>(sy - after.next_y());
            const int16_t h = step_length(over_before, over_after, g);
            if (h > 0) mark(d, su, sy, h, false);
        }
        if (su + g < sel_right - 1 && sy - g > sel_top) {
            int16_t over_before = 0;
            before.reach(static_cast<int16_t>(su + g - 1));  // the pixel above E
            if (before.bit != 0) over_before = static_cast<int16_t>(before.y - (sy - g));
            int16_t over_after = 0;
            after.reach(static_cast<int16_t>(su + g));  // the pixel right of E
            if (after.bit != 0) over_after = static_cast<int16_t>(su + g - after.u);
            const int16_t h = step_length(over_before, over_after, g);
            if (h > 0) {
                mark(d, static_cast<int16_t>(su + g - 1), static_cast<int16_t>(sy - g + 1), h,
                     true);
            }
        }
    }
}

template <typename Direction>
void diagonal_pass(const Direction& d) {
    const Box& box = d.in.box;
    if (box.empty()) return;
    // Lines from the first column, top to bottom, then from the bottom row.
    const int first_k = box.left + box.top;
    const int last_k = (box.right - 1) + (box.bottom - 1);
    for (int k = first_k; k <= last_k; ++k)
        walk_line(d, k);
}

}  // namespace

void up_right_pass(const PassInput& in) {
    diagonal_pass(UpRight{in});
}
void up_left_pass(const PassInput& in) {
    diagonal_pass(UpLeft{in});
}

}  // namespace smooth
