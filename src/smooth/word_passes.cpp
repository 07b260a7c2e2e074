#include "smooth/word_passes.h"

#include "picture/screen_geometry.h"
#include "smooth/line_spans.h"
#include "smooth/step_marks.h"
#include "smooth/word_region.h"

namespace smooth {

namespace {

// What the passes of one direction share while they mark: the input, the
// region as words, the table of lengths and the words marked.
struct Marking {
    const PassInput& in;
    const WordRegion& region;
    const LengthTable& table;
    MaskWords& marked;
};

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
    static uint64_t ends(const Neighbourhood& p, const WordRegion&, int, int) {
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
    static uint64_t ends(const Neighbourhood& p, const WordRegion&, int, int) {
        return ~p.centre & p.down & (p.left | p.right);
    }
};

// The end of a diagonal gap is handled only while the pixel two steps past E
// lies inside the box.
uint64_t two_steps_inside(const WordRegion& r, int y, int w, int dx) {
    if (y - 2 < r.box().top) return 0;
    return dx > 0 ? r.two_right_inside(w) : r.two_left_inside(w);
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
    static uint64_t ends(const Neighbourhood& p, const WordRegion& r, int y, int w) {
        return ~p.centre & p.up_right & overhangs(p) & two_steps_inside(r, y, w, 1);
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
    static uint64_t ends(const Neighbourhood& p, const WordRegion& r, int y, int w) {
        return ~p.centre & p.up_left & overhangs(p) & two_steps_inside(r, y, w, -1);
    }
};

// The step length at a gap pixel G walked in direction `step` (+1 from S,
// -1 back from E): how far the gap and the longer of the two reference runs
// go on side by side.
template <typename Lines>
int step_length_at(const WordRegion& r, int gx, int gy, const Offset (&refs)[2], int step) {
    const int dx = Lines::d.x * step;
    const int dy = Lines::d.y * step;
    int rx[2];
    int ry[2];
    bool alive[2];
    for (int i = 0; i < 2; ++i) {
        rx[i] = gx + refs[i].x;
        ry[i] = gy + refs[i].y;
        alive[i] = r.pixel(rx[i], ry[i]) != 0;
        rx[i] += dx * Lines::passed;
        ry[i] += dy * Lines::passed;
    }
    int h = 0;
    while (true) {
        for (int i = 0; i < 2; ++i)
            alive[i] = alive[i] && r.pixel(rx[i], ry[i]) != 0;
        if (!(alive[0] || alive[1])) break;
        if (!r.in_box(gx, gy) || r.pixel(gx, gy) != 0) break;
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
StepLengths lengths_for(const Marking& m, int h) {
    StepLengths lengths = m.table.lengths[h];
    if (Lines::replaces) {
        if (lengths.level_1 == 0) lengths.level_1 = m.in.values.level1_min;
        if (lengths.level_2 == 0) lengths.level_2 = m.in.values.min_term;
    }
    return lengths;
}

// The words of the n pixels from (x, y) on along the direction.
template <typename Lines>
void note_span(MaskWords& marked, int x, int y, int n) {
    if (Lines::d.y == 0) {
        if (n > 0) marked.add_row_pixels(y, x, x + n - 1);
        return;
    }
    for (int k = 0; k < n; ++k)
        marked.add_row_pixels(y + k * Lines::d.y, x + k * Lines::d.x, x + k * Lines::d.x);
}

int longer_of(const StepLengths& lengths) {
    return lengths.level_1 > lengths.level_2 ? lengths.level_1 : lengths.level_2;
}

// Both levels' spans start at S; the longer one covers the words of both.
template <typename Lines>
void mark_start(const Marking& m, int x, int y) {
    const int h = step_length_at<Lines>(m.region, x, y, Lines::start_refs, 1);
    if (h <= 0) return;
    const StepLengths lengths = lengths_for<Lines>(m, h);
    if (lengths.level_1 != 0) Lines::set_span(m.in.shade_mask_1, x, y, lengths.level_1);
    if (lengths.level_2 != 0) Lines::set_span(m.in.shade_mask_2, x, y, lengths.level_2);
    note_span<Lines>(m.marked, x, y, longer_of(lengths));
}

// The first of the n pixels along the direction that end at (x, y).
template <typename Lines>
Offset first_ending_at(int x, int y, int n) {
    return {x - (n - 1) * Lines::d.x, y - (n - 1) * Lines::d.y};
}

// Both levels' spans end at E.
template <typename Lines>
void mark_end(const Marking& m, int x, int y) {
    const int h = step_length_at<Lines>(m.region, x, y, Lines::end_refs, -1);
    if (h <= 0) return;
    const StepLengths lengths = lengths_for<Lines>(m, h);
    auto place = [&](uint8_t* mask, int n) {
        if (n == 0) return;
        const Offset first = first_ending_at<Lines>(x, y, n);
        Lines::set_span(mask, first.x, first.y, n);
    };
    place(m.in.shade_mask_1, lengths.level_1);
    place(m.in.shade_mask_2, lengths.level_2);
    const int longer = longer_of(lengths);
    if (longer == 0) return;
    const Offset first = first_ending_at<Lines>(x, y, longer);
    note_span<Lines>(m.marked, first.x, first.y, longer);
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
void mark_word(const Marking& m, int y, int w, uint64_t starts, uint64_t ends) {
    for_each_pixel(starts, w, [&](int x) { mark_start<Lines>(m, x, y); });
    for_each_pixel(ends, w, [&](int x) { mark_end<Lines>(m, x, y); });
}

// The starts and ends of one direction among a word's gap pixels, found in
// line; the marking is called only where there is one, which most words of
// a picture do not have.
template <typename Lines>
void detect_in_word(const Marking& m, const Neighbourhood& p, int y, int w, uint64_t gap_pixels) {
    const uint64_t starts = Lines::starts(p) & gap_pixels;
    const uint64_t ends = Lines::ends(p, m.region, y, w) & gap_pixels;
    if ((starts | ends) != 0) mark_word<Lines>(m, y, w, starts, ends);
}

// The bits of words first .. last of a row.
uint32_t word_range(int first, int last) {
    return (~uint32_t{0} >> (31 - last)) & (~uint32_t{0} << first);
}

// Every line direction given, over the box, in the words near the region.
template <typename... Lines>
void detect_and_mark(const Marking& m) {
    const Box& box = m.in.box;
    const uint32_t box_words = word_range(box.left / 64, (box.right - 1) / 64);
    for (int y = box.top; y < box.bottom; ++y) {
        for (uint32_t words = m.region.words_near(y) & box_words; words != 0; words &= words - 1) {
            const int w = __builtin_ctz(words);
            // Only a clear pixel inside the box can be the first or last of a gap.
            const uint64_t gap_pixels = ~m.region.word(y, w) & m.region.box_columns(w);
            if (gap_pixels == 0) continue;
            const Neighbourhood p = neighbourhood(m.region, y, w);
            (detect_in_word<Lines>(m, p, y, w, gap_pixels), ...);
        }
    }
}

template <typename... Lines>
void word_passes(const PassInput& in, PassScratch& scratch) {
    if (in.box.empty()) return;
    scratch.region.load(in.region, in.box);
    scratch.lengths.form(in.values);
    detect_and_mark<Lines...>({in, scratch.region, scratch.lengths, scratch.marked});
}

}  // namespace

void LengthTable::form(const EngineValues& values) {
    if (weight_1 == values.weight_1 && weight_2 == values.weight_2 &&
        weight_total == values.weight_total && round_term == values.round_term) {
        return;
    }
    for (int h = 0; h <= max_step; ++h) {
        lengths[h] = lengths_without_replacement(values, static_cast<int16_t>(h));
    }
    weight_1 = values.weight_1;
    weight_2 = values.weight_2;
    weight_total = values.weight_total;
    round_term = values.round_term;
}

void word_row_pass(const PassInput& in, PassScratch& scratch) {
    word_passes<RowLines>(in, scratch);
}
void word_column_pass(const PassInput& in, PassScratch& scratch) {
    word_passes<ColumnLines>(in, scratch);
}
void word_up_right_pass(const PassInput& in, PassScratch& scratch) {
    word_passes<UpRightLines>(in, scratch);
}
void word_up_left_pass(const PassInput& in, PassScratch& scratch) {
    word_passes<UpLeftLines>(in, scratch);
}

void word_edge_passes(const PassInput& in, bool diagonals, PassScratch& scratch) {
    if (diagonals) {
        word_passes<RowLines, ColumnLines, UpRightLines, UpLeftLines>(in, scratch);
    } else {
        word_passes<RowLines, ColumnLines>(in, scratch);
    }
}

}  // namespace smooth
