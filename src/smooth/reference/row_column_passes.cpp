// row_pass and column_pass: one algorithm, walked along rows or along columns.
#include "smooth/reference/row_column_passes.h"

#include "smooth/line_spans.h"
#include "smooth/reference/line_runs.h"
#include "smooth/step_marks.h"

namespace smooth {

namespace {

// A line is a row (lines numbered by y, positions by x) or a column (the other
// way round).
struct RowAxis {
    const PassInput& in;
    int16_t first_line() const { return in.box.top; }
    int16_t end_line() const { return in.box.bottom; }
    int16_t first_position() const { return in.box.left; }
    int16_t end_position() const { return in.box.right; }
    Run run(int16_t line, int16_t position) const { return row_run(in, line, position); }
    static void set_span(uint8_t* mask, int16_t line, int16_t position, int16_t n) {
        set_row_span(mask, position, line, n);
    }
};

struct ColumnAxis {
    const PassInput& in;
    int16_t first_line() const { return in.box.left; }
    int16_t end_line() const { return in.box.right; }
    int16_t first_position() const { return in.box.top; }
    int16_t end_position() const { return in.box.bottom; }
    Run run(int16_t line, int16_t position) const { return column_run(in, line, position); }
    static void set_span(uint8_t* mask, int16_t line, int16_t position, int16_t n) {
        set_column_span(mask, line, position, n);
    }
};

template <typename Axis>
struct Cursor {
    const Axis& axis;
    int16_t line = 0;
    int16_t position = 0;
    int16_t length = 0;
    int16_t bit = 0;

    int16_t next() const { return static_cast<int16_t>(position + length); }
    void advance() {
        position = next();
        const Run run = axis.run(line, position);
        bit = run.bit;
        length = run.length;
    }
};

// Overhang of a neighbour line at a gap's start S: its region pixels from S to
// the end of the run covering S.
template <typename Axis>
int16_t start_overhang(Cursor<Axis>& neighbour, bool inside, int16_t s) {
    if (!inside) return 0;
    while (neighbour.next() <= s)
        neighbour.advance();
    return neighbour.bit != 0 ? static_cast<int16_t>(neighbour.next() - s) : 0;
}

// Overhang at a gap's end E: the region pixels from the start of the run
// covering E up to E.
template <typename Axis>
int16_t end_overhang(Cursor<Axis>& neighbour, bool inside, int16_t after_end) {
    if (!inside) return 0;
    while (neighbour.next() < after_end)
        neighbour.advance();
    return neighbour.bit != 0 ? static_cast<int16_t>(after_end - neighbour.position) : 0;
}

template <typename Axis>
void mark_from_start(const PassInput& in, int16_t line, int16_t s, int16_t h) {
    const StepLengths lengths = lengths_with_replacement(in.values, h);
    if (lengths.level_1 != 0) Axis::set_span(in.shade_mask_1, line, s, lengths.level_1);
    if (lengths.level_2 != 0) Axis::set_span(in.shade_mask_2, line, s, lengths.level_2);
}

template <typename Axis>
void mark_back_from_end(const PassInput& in, int16_t line, int16_t after_end, int16_t h) {
    const StepLengths lengths = lengths_with_replacement(in.values, h);
    if (lengths.level_1 != 0) {
        Axis::set_span(in.shade_mask_1, line, static_cast<int16_t>(after_end - lengths.level_1),
                       lengths.level_1);
    }
    if (lengths.level_2 != 0) {
        Axis::set_span(in.shade_mask_2, line, static_cast<int16_t>(after_end - lengths.level_2),
                       lengths.level_2);
    }
}

template <typename Axis>
void walk_line(const Axis& axis, int16_t line) {
    const int16_t first = axis.first_position();
    const int16_t end = axis.end_position();
    const bool has_before = line > axis.first_line();
    const bool has_after = line + 1 < axis.end_line();
    Cursor<Axis> current{axis, line, first};
    Cursor<Axis> before{axis, static_cast<int16_t>(line - 1), first};
    Cursor<Axis> after{axis, static_cast<int16_t>(line + 1), first};

    while (current.next() < end) {
        current.advance();
        if (current.bit != 0) continue;
        const int16_t s = current.position;
        const int16_t g = current.length;
        const auto after_end = static_cast<int16_t>(s + g);
        if (s > first) {
            const int16_t h = step_length(start_overhang(before, has_before, s),
                                          start_overhang(after, has_after, s), g);
            if (h > 0) mark_from_start<Axis>(axis.in, line, s, h);
        }
        if (after_end < end) {
            const int16_t h = step_length(end_overhang(before, has_before, after_end),
                                          end_overhang(after, has_after, after_end), g);
            if (h > 0) mark_back_from_end<Axis>(axis.in, line, after_end, h);
        }
    }
}

template <typename Axis>
void edge_pass(const Axis& axis) {
    for (int16_t line = axis.first_line(); line < axis.end_line(); ++line) {
        walk_line(axis, line);
    }
}

}  // namespace

void row_pass(const PassInput& in) {
    edge_pass(RowAxis{in});
}
void column_pass(const PassInput& in) {
    edge_pass(ColumnAxis{in});
}

}  // namespace smooth
