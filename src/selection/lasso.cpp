// The lasso: a polygon clicked out vertex by vertex with exclusive-or rubber
// lines, closed by a right press. The vertices fixed are handed to the lasso
// rasteriser (lasso/lasso_mask.h), which makes the selection; the capture
// keeps the screen: the lines it drew, and the selection shown inverted.
#include <cstring>
#include <vector>

#include "draw/spans.h"
#include "lasso/lasso_mask.h"
#include "platform/mouse.h"
#include "selection/capture.h"
#include "selection/lasso.h"
#include "selection/mask_plot.h"
#include "workspace/select_area.h"
#include "workspace/work_buffers.h"

namespace selection {

namespace {

struct Lasso {
    std::vector<Point> vertices;  // the start point first
    Point anchor;                 // the last fixed vertex
    Point current;                // the mouse
};

void trace(Point from, Point to, uint8_t flags) {
    trace_line(from.x, from.y, to.x, to.y, flags);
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
    l.vertices.push_back(l.current);
    l.anchor = l.current;
    platform::mouse_cursor(1);
}

// The rubber line erased and the closing segment drawn, as the lasso's lines
// now stand on the screen (trail_mask).
void draw_closing_segment(const Lasso& l) {
    trace(l.anchor, l.current, plot_invert);
    if (l.anchor != l.vertices.front()) trace(l.anchor, l.vertices.front(), plot_invert);
}

// One pass from the picture with the lasso lines on it to the picture with
// the selection inverted.
void show_selection() {
    const uint8_t* trail = trail_mask();
    for (uint32_t k = 0; k < workspace::mask_bytes; ++k) {
        const auto change = static_cast<uint8_t>(trail[k] ^ workspace::work.sel_mask[k]);
        if (change != 0) draw::put_byte(static_cast<uint16_t>(k), change, draw::colour_special);
    }
}

}  // namespace

void capture_lasso() {
    std::memset(workspace::work.shade_block, 0, workspace::block_bytes);
    std::memset(workspace::work.sel_mask, 0, workspace::mask_bytes);
    Lasso l;
    l.anchor = l.current = mouse_point();
    l.vertices.push_back(l.anchor);
    do {
        wait_left_release();
        follow_mouse(l);
        // A left press on the anchor fixes nothing.
        if (platform::mouse_state.left != 0 && l.current != l.anchor) fix_vertex(l);
    } while (platform::mouse_state.right == 0);

    platform::mouse_cursor(0);
    draw_closing_segment(l);
    const lasso::Bounds bounds =
        lasso::rasterise_lasso(l.vertices, workspace::work.sel_mask, outline_mask());
    show_selection();
    platform::mouse_cursor(1);

    // The press that closed the lasso is not the confirming click, whichever
    // of its buttons is let go first: left and right pressed together, the
    // right released first, would otherwise confirm at once.
    wait_click_after_release();
    xor_mask_to_screen();
    workspace::set_selection_bounds(bounds.left, bounds.top, bounds.width, bounds.height);
    enable_rerun_button();
}

}  // namespace selection
