// The lasso: a polygon clicked out vertex by vertex with exclusive-or rubber
// lines, closed by a right press and filled by the even-odd rule.
//
// Every fixed segment puts one crossing pixel per row it covers into sel_mask
// (trace_line), and a vertex gets one more when the path passes through its
// row monotonically, so that the single fill pass toggles its state exactly
// where the outline crosses a row. A horizontal segment's one crossing
// reverses the sense of the next vertex, which the direction bookkeeping
// (first_dir, prev_dir) follows.
#include <algorithm>
#include <cstring>

#include "draw/spans.h"
#include "platform/mouse.h"
#include "selection/capture.h"
#include "selection/capture_steps.h"
#include "selection/mask_plot.h"
#include "workspace/select_area.h"
#include "workspace/work_buffers.h"

namespace selection {

namespace {

// first_dir and prev_dir before a segment has set them.
constexpr int16_t direction_unset = 2;

struct Lasso {
    Point start;
    Point anchor;   // the last fixed vertex
    Point current;  // the mouse
    int16_t min_x = 0;
    int16_t min_y = 0;
    int16_t max_x = 0;
    int16_t max_y = 0;
    int16_t first_dir = direction_unset;
    int16_t prev_dir = direction_unset;
};

// +1 for a segment that goes up the screen, -1 down, 0 horizontal.
int16_t direction(Point from, Point to) {
    return static_cast<int16_t>((from.y > to.y) - (from.y < to.y));
}

void trace(Point from, Point to, uint8_t flags) {
    trace_line(from.x, from.y, to.x, to.y, flags);
}

void add_crossing(Point at) {
    plot_mask(at.x, at.y, plot_crossing);
}

// A horizontal segment flips prev_dir: it accounts for its own crossing pixel.
void follow_direction(Lasso& l, int16_t d) {
    l.prev_dir = d != 0 ? d : static_cast<int16_t>(-l.prev_dir);
}

void extend_bounds(Lasso& l, Point p) {
    l.min_x = std::min(l.min_x, p.x);
    l.min_y = std::min(l.min_y, p.y);
    l.max_x = std::max(l.max_x, p.x);
    l.max_y = std::max(l.max_y, p.y);
}

// The line from the anchor follows the mouse until a button is down.
void follow_mouse(Lasso& l) {
    for (;;) {
        platform::poll_mouse();
        const Point previous = l.current;
        l.current = mouse_point();
        if (l.current != previous || any_button_down()) {
            platform::mouse_cursor(0);
            trace(l.anchor, previous, plot_invert);
            trace(l.anchor, l.current, plot_invert);
            platform::mouse_cursor(1);
        }
        if (any_button_down()) return;
    }
}

// The rubber line becomes a segment: it stays on the screen as drawn.
void fix_vertex(Lasso& l) {
    platform::mouse_cursor(0);
    trace(l.anchor, l.current, plot_outline | plot_crossing);
    const int16_t d = direction(l.anchor, l.current);
    if (l.first_dir == direction_unset) {
        l.first_dir = d;
    } else if (l.prev_dir == d) {
        add_crossing(l.anchor);
    }
    if (l.first_dir == 0 && d != 0) {
        // The path leaves the start row. prev_dir is still unset (+2 or -2)
        // here, its sign reversed once per leading horizontal segment: the
        // first segment off the row counts with that sign at the start.
        l.first_dir = static_cast<int16_t>(d * l.prev_dir / direction_unset);
    }
    follow_direction(l, d);
    l.anchor = l.current;
    extend_bounds(l, l.anchor);
    platform::mouse_cursor(1);
}

// The closing segment back to the start, and the start vertex's own crossing.
void close_outline(Lasso& l) {
    trace(l.anchor, l.current, plot_invert);
    if (l.anchor != l.start) {
        trace(l.anchor, l.start, plot_invert | plot_outline | plot_crossing);
        const int16_t d = direction(l.anchor, l.start);
        if (l.prev_dir == d) add_crossing(l.anchor);
        follow_direction(l, d);
    }
    if (l.prev_dir != direction_unset && l.prev_dir == l.first_dir) add_crossing(l.start);
    // A lasso that never left its start row encloses nothing; its crossings
    // would leave the fill running to the bottom of the screen. It selects
    // only its outline.
    if (l.min_y == l.max_y) std::memset(workspace::sel_mask, 0, workspace::mask_bytes);
}

// The pixels from each crossing to the next one take the fill state, which
// starts cleared and flips at every crossing pixel (crossings stay selected).
uint8_t fill_byte(uint8_t crossings, uint8_t& state) {
    if (crossings == 0) return state;
    uint8_t filled = 0;
    for (uint8_t bit = 0x80; bit != 0; bit = static_cast<uint8_t>(bit >> 1)) {
        if ((crossings & bit) != 0) {
            state = static_cast<uint8_t>(0xff - state);
            filled |= bit;
        } else {
            filled |= state & bit;
        }
    }
    return filled;
}

// One pass: the crossings filled, the outline merged, and the screen changed
// from the picture with the lasso lines on it to the picture with the
// selection inverted.
void fill_and_show() {
    const uint8_t* outline = outline_mask();
    const uint8_t* trail = trail_mask();
    uint8_t state = 0;
    for (uint32_t k = 0; k < workspace::mask_bytes; ++k) {
        const uint8_t selected =
            static_cast<uint8_t>(fill_byte(workspace::sel_mask[k], state) | outline[k]);
        workspace::sel_mask[k] = selected;
        const uint8_t change = static_cast<uint8_t>(trail[k] ^ selected);
        if (change != 0) draw::put_byte(static_cast<uint16_t>(k), change, draw::colour_special);
    }
}

}  // namespace

void capture_lasso() {
    std::memset(workspace::shade_block, 0, workspace::block_bytes);
    std::memset(workspace::sel_mask, 0, workspace::mask_bytes);
    Lasso l;
    l.start = l.anchor = l.current = mouse_point();
    l.min_x = l.max_x = l.start.x;
    l.min_y = l.max_y = l.start.y;
    do {
        wait_left_release();
        follow_mouse(l);
        // A left press on the anchor fixes nothing.
        if (platform::mouse_state.left != 0 && l.current != l.anchor) fix_vertex(l);
    } while (platform::mouse_state.right == 0);

    platform::mouse_cursor(0);
    close_outline(l);
    fill_and_show();
    platform::mouse_cursor(1);

    platform::wait_click();
    xor_mask_to_screen();
    workspace::set_selection_bounds(l.min_x, l.min_y, static_cast<int16_t>(l.max_x - l.min_x + 1),
                                    static_cast<int16_t>(l.max_y - l.min_y + 1));
    enable_rerun_button();
}

}  // namespace selection
