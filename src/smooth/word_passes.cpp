#include "smooth/word_passes.h"

#include "platform/screen.h"
#include "smooth/engine_values.h"
#include "smooth/line_runs.h"
#include "smooth/step_marks.h"
#include "smooth/word_region.h"
#include "workspace/work_buffers.h"

namespace smooth {

namespace {

using word_region::in_box;
using word_region::Neighbourhood;
using workspace::sel_bottom;
using workspace::sel_left;
using workspace::sel_right;
using workspace::sel_top;

// The lengths of every step length h without replacement, kept while the
// engine values stay the same (a run forms them once; its passes, and every
// colour of a per-colour run, share them).
constexpr int max_step = platform::screen_width;

struct LengthTable {
    int16_t weight_1 = -1, weight_2 = -1, weight_total = -1, round_term = -1;
    StepLengths lengths[max_step + 1];
};
LengthTable length_table;

void form_length_table() {
    LengthTable& t = length_table;
    if (t.weight_1 == weight_1 && t.weight_2 == weight_2 && t.weight_total == weight_total &&
        t.round_term == round_term) {
        return;
    }
    for (int h = 0; h <= max_step; ++h) {
        t.lengths[h] = lengths_without_replacement(static_cast<int16_t>(h));
    }
    t.weight_1 = weight_1;
    t.weight_2 = weight_2;
    t.weight_total = weight_total;
    t.round_term = round_term;
}

// One line direction: the step d along a line, the reference pixels beside a
// gap's start S and end E whose runs give the overhangs, and how many pixels
// of a reference's run are passed over (0 along rows and columns, where the
// overhang counts from the reference itself; 1 on the diagonals, where it
// counts the pixels after or before it).
struct Offset {
    int x, y;
};

struct RowLines {
    static constexpr Offset d{1, 0};
    static constexpr Offset start_refs[2] = {{0, -1}, {0, 1}};
    static constexpr Offset end_refs[2] = {{0, -1}, {0, 1}};
    static constexpr int passed = 0;
    static constexpr bool replaces = true;
    static void set_span(uint8_t* m, int x, int y, int n) {
        set_row_span(m, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(n));
    }
    static uint64_t starts(const Neighbourhood& p) { return ~p.centre & p.left & (p.up | p.down); }
    static uint64_t ends(const Neighbourhood& p, int, int) {
        return ~p.centre & p.right & (p.up | p.down);
    }
};

struct ColumnLines {
    static constexpr Offset d{0, 1};
    static constexpr Offset start_refs[2] = {{-1, 0}, {1, 0}};
    static constexpr Offset end_refs[2] = {{-1, 0}, {1, 0}};
    static constexpr int passed = 0;
    static constexpr bool replaces = true;
    static void set_span(uint8_t* m, int x, int y, int n) {
        set_column_span(m, static_cast<int16_t>(x), static_cast<int16_t>(y),
                        static_cast<int16_t>(n));
    }
    static uint64_t starts(const Neighbourhood& p) { return ~p.centre & p.up & (p.left | p.right); }
    static uint64_t ends(const Neighbourhood& p, int, int) {
        return ~p.centre & p.down & (p.left | p.right);
    }
};

// The end of a diagonal gap is handled only while the pixel two steps past E
// lies inside the box.
uint64_t two_steps_inside(int y, int w, int dx) {
    if (y - 2 < sel_top) return 0;
    return dx > 0 ? word_region::two_right_inside[w] : word_region::two_left_inside[w];
}

struct UpRightLines {
    static constexpr Offset d{1, -1};
    static constexpr Offset start_refs[2] = {{-1, 0}, {0, 1}};  // left of S, below S
    static constexpr Offset end_refs[2] = {{0, -1}, {1, 0}};    // above E, right of E
    static constexpr int passed = 1;
    static constexpr bool replaces = false;
    static void set_span(uint8_t* m, int x, int y, int n) {
        set_up_right_span(m, static_cast<int16_t>(x), static_cast<int16_t>(y),
                          static_cast<int16_t>(n));
    }
    static uint64_t overhangs(const Neighbourhood& p) {
        return (p.left & p.up) | (p.down & p.right);
    }
    static uint64_t starts(const Neighbourhood& p) {
        return ~p.centre & p.down_left & overhangs(p);
    }
    static uint64_t ends(const Neighbourhood& p, int y, int w) {
        return ~p.centre & p.up_right & overhangs(p) & two_steps_inside(y, w, 1);
    }
};

struct UpLeftLines {
    static constexpr Offset d{-1, -1};
    static constexpr Offset start_refs[2] = {{1, 0}, {0, 1}};  // right of S, below S
    static constexpr Offset end_refs[2] = {{0, -1}, {-1, 0}};  // above E, left of E
    static constexpr int passed = 1;
    static constexpr bool replaces = false;
    static void set_span(uint8_t* m, int x, int y, int n) {
        set_up_left_span(m, static_cast<int16_t>(x), static_cast<int16_t>(y),
                         static_cast<int16_t>(n));
    }
    static uint64_t overhangs(const Neighbourhood& p) {
        return (p.right & p.up) | (p.down & p.left);
    }
    static uint64_t starts(const Neighbourhood& p) {
        return ~p.centre & p.down_right & overhangs(p);
    }
    static uint64_t ends(const Neighbourhood& p, int y, int w) {
        return ~p.centre & p.up_left & overhangs(p) & two_steps_inside(y, w, -1);
    }
};

// The step length at a gap pixel G walked in direction `step` (+1 from S,
// -1 back from E): how far the gap and the longer of the two reference runs
// go on side by side.
template <typename Lines>
int step_length_at(int gx, int gy, const Offset (&refs)[2], int step) {
    const int dx = Lines::d.x * step;
    const int dy = Lines::d.y * step;
    int rx[2];
    int ry[2];
    bool alive[2];
    for (int i = 0; i < 2; ++i) {
        rx[i] = gx + refs[i].x;
        ry[i] = gy + refs[i].y;
        alive[i] = word_region::pixel(rx[i], ry[i]) != 0;
        rx[i] += dx * Lines::passed;
        ry[i] += dy * Lines::passed;
    }
    int h = 0;
    while (true) {
        for (int i = 0; i < 2; ++i)
            alive[i] = alive[i] && word_region::pixel(rx[i], ry[i]) != 0;
        if (!(alive[0] || alive[1])) break;
        if (!in_box(gx, gy) || word_region::pixel(gx, gy) != 0) break;
        ++h;
        gx += dx;
        gy += dy;
        for (int i = 0; i < 2; ++i) {
            rx[i] += dx;
            ry[i] += dy;
        }
    }
    return h;
}

template <typename Lines>
StepLengths lengths_for(int h) {
    StepLengths lengths = length_table.lengths[h];
    if (Lines::replaces) {
        if (lengths.level_1 == 0) lengths.level_1 = level1_min;
        if (lengths.level_2 == 0) lengths.level_2 = min_term;
    }
    return lengths;
}

template <typename Lines>
void mark_start(int x, int y) {
    const int h = step_length_at<Lines>(x, y, Lines::start_refs, 1);
    if (h <= 0) return;
    const StepLengths lengths = lengths_for<Lines>(h);
    if (lengths.level_1 != 0) Lines::set_span(workspace::shade_mask_1, x, y, lengths.level_1);
    if (lengths.level_2 != 0) Lines::set_span(workspace::shade_mask_2, x, y, lengths.level_2);
}

template <typename Lines>
void mark_end(int x, int y) {
    const int h = step_length_at<Lines>(x, y, Lines::end_refs, -1);
    if (h <= 0) return;
    const StepLengths lengths = lengths_for<Lines>(h);
    auto place = [&](uint8_t* mask, int n) {
        if (n == 0) return;
        Lines::set_span(mask, x - (n - 1) * Lines::d.x, y - (n - 1) * Lines::d.y, n);
    };
    place(workspace::shade_mask_1, lengths.level_1);
    place(workspace::shade_mask_2, lengths.level_2);
}

// Calls mark(x, y) for every set bit of the 64 pixels of word w.
template <typename Mark>
void for_each_pixel(uint64_t bits, int w, Mark mark) {
    while (bits != 0) {
        const int low = __builtin_ctzll(bits);
        mark(w * 64 + 63 - low);
        bits &= bits - 1;
    }
}

template <typename Lines>
void mark_word(const Neighbourhood& p, int y, int w, uint64_t gap_pixels) {
    const uint64_t starts = Lines::starts(p) & gap_pixels;
    const uint64_t ends = Lines::ends(p, y, w) & gap_pixels;
    for_each_pixel(starts, w, [&](int x) { mark_start<Lines>(x, y); });
    for_each_pixel(ends, w, [&](int x) { mark_end<Lines>(x, y); });
}

// Every line direction given, over the box, word by word.
template <typename... Lines>
void detect_and_mark() {
    const int first_word = sel_left / 64;
    const int last_word = (sel_right - 1) / 64;
    for (int y = sel_top; y < sel_bottom; ++y) {
        if (!word_region::near_row(y)) continue;
        for (int w = first_word; w <= last_word; ++w) {
            // Only a clear pixel inside the box can be the first or last of a gap.
            const uint64_t gap_pixels = ~word_region::word(y, w) & word_region::box_columns[w];
            if (gap_pixels == 0 || !word_region::any_near(y, w)) continue;
            const Neighbourhood p = word_region::neighbourhood(y, w);
            (mark_word<Lines>(p, y, w, gap_pixels), ...);
        }
    }
}

bool box_is_empty() {
    return sel_left >= sel_right || sel_top >= sel_bottom;
}

template <typename Lines>
void word_pass() {
    if (box_is_empty()) return;
    word_region::load();
    form_length_table();
    detect_and_mark<Lines>();
}

}  // namespace

void word_row_pass() {
    word_pass<RowLines>();
}
void word_column_pass() {
    word_pass<ColumnLines>();
}
void word_up_right_pass() {
    word_pass<UpRightLines>();
}
void word_up_left_pass() {
    word_pass<UpLeftLines>();
}

void word_edge_passes(bool diagonals) {
    if (box_is_empty()) return;
    word_region::load();
    form_length_table();
    if (diagonals) {
        detect_and_mark<RowLines, ColumnLines, UpRightLines, UpLeftLines>();
    } else {
        detect_and_mark<RowLines, ColumnLines>();
    }
}

void reset_word_passes() {
    length_table = LengthTable{};
}

}  // namespace smooth
