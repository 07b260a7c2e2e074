// up_right_pass and up_left_pass. Both are written once, in the coordinates of
// the up-right pass; the up-left pass sees the box mirrored left to right
// (column u stands for x = sel_left + sel_right - 1 - u).
#include "smooth/edge_passes.h"
#include "smooth/line_runs.h"
#include "smooth/step_marks.h"
#include "workspace/work_buffers.h"

namespace smooth {

namespace {

using workspace::sel_bottom;
using workspace::sel_left;
using workspace::sel_right;
using workspace::sel_top;
using workspace::shade_mask_1;
using workspace::shade_mask_2;

struct UpRight {
    static int16_t x(int16_t u) { return u; }
    static Run run(int16_t u, int16_t y) { return up_right_run(x(u), y); }
    static void set_span(uint8_t* mask, int16_t u, int16_t y, int16_t n) {
        set_up_right_span(mask, x(u), y, n);
    }
};

struct UpLeft {
    static int16_t x(int16_t u) { return static_cast<int16_t>(sel_left + sel_right - 1 - u); }
    static Run run(int16_t u, int16_t y) { return up_left_run(x(u), y); }
    static void set_span(uint8_t* mask, int16_t u, int16_t y, int16_t n) {
        set_up_left_span(mask, x(u), y, n);
    }
};

template <typename Direction>
struct Cursor {
    int16_t u = 0;
    int16_t y = 0;
    int16_t length = 0;
    int16_t bit = 0;

    int16_t next_u() const { return static_cast<int16_t>(u + length); }
    int16_t next_y() const { return static_cast<int16_t>(y - length); }
    void advance() {
        u = next_u();
        y = next_y();
        const Run run = Direction::run(u, y);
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
Cursor<Direction> cursor_at_line(int k) {
    if (k - sel_left <= sel_bottom - 1) {
        return {sel_left, static_cast<int16_t>(k - sel_left)};
    }
    return {static_cast<int16_t>(k - (sel_bottom - 1)), static_cast<int16_t>(sel_bottom - 1)};
}

template <typename Direction>
void mark(int16_t u, int16_t y, int16_t h, bool back_from_end) {
    const StepLengths lengths = lengths_without_replacement(h);
    // A span back from the end starts length - 1 pixels before E along the line.
    auto place = [&](uint8_t* mask, int16_t n) {
        if (n == 0) return;
        if (back_from_end) {
            Direction::set_span(mask, static_cast<int16_t>(u - n + 1),
                                static_cast<int16_t>(y + n - 1), n);
        } else {
            Direction::set_span(mask, u, y, n);
        }
    };
    place(shade_mask_1, lengths.level_1);
    place(shade_mask_2, lengths.level_2);
}

template <typename Direction>
void walk_line(int k) {
    Cursor<Direction> current = cursor_at_line<Direction>(k);
    Cursor<Direction> before = cursor_at_line<Direction>(k - 1);
    Cursor<Direction> after = cursor_at_line<Direction>(k + 1);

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
            if (h > 0) mark<Direction>(su, sy, h, false);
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
                mark<Direction>(static_cast<int16_t>(su + g - 1), static_cast<int16_t>(sy - g + 1),
                                h, true);
            }
        }
    }
}

template <typename Direction>
void diagonal_pass() {
    if (sel_left >= sel_right || sel_top >= sel_bottom) return;
    // Lines from the first column, top to bottom, then from the bottom row.
    const int first_k = sel_left + sel_top;
    const int last_k = (sel_right - 1) + (sel_bottom - 1);
    for (int k = first_k; k <= last_k; ++k)
        walk_line<Direction>(k);
}

}  // namespace

void up_right_pass() {
    diagonal_pass<UpRight>();
}
void up_left_pass() {
    diagonal_pass<UpLeft>();
}

}  // namespace smooth
