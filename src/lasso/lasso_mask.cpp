// Every segment puts one crossing pixel per row it covers into the mask, and
// a vertex gets one more when the path passes through its row monotonically,
// so that the single fill pass toggles its state exactly where the outline
// crosses a row. A horizontal segment's one crossing reverses the sense of
// the next vertex, which the direction bookkeeping (first_dir, prev_dir)
// follows.
#include "lasso/lasso_mask.h"

#include <algorithm>
#include <cstring>

#include "picture/screen_geometry.h"

namespace lasso {

namespace {

constexpr int mask_bytes = picture::plane_bytes;

// first_dir and prev_dir before a segment has set them.
constexpr int16_t direction_unset = 2;

// +1 for a segment that goes up the screen, -1 down, 0 horizontal.
int16_t direction(Point from, Point to) {
    return static_cast<int16_t>((from.y > to.y) - (from.y < to.y));
}

struct Outline {
    uint8_t* crossings;
    uint8_t* outline;
    int16_t first_dir = direction_unset;
    int16_t prev_dir = direction_unset;

    void toggle_crossing(Point at) {
        crossings[picture::pixel_byte(at.x, at.y)] ^= picture::pixel_bit(at.x);
    }

    void trace(Point from, Point to) {
        trace_segment(from, to, [&](int16_t x, int16_t y, bool crossing) {
            const int offset = picture::pixel_byte(x, y);
            const uint8_t bit = picture::pixel_bit(x);
            outline[offset] |= bit;
            if (crossing) crossings[offset] ^= bit;
        });
    }

    // A horizontal segment flips prev_dir: it accounts for its own crossing pixel.
    void follow_direction(int16_t d) { prev_dir = d != 0 ? d : static_cast<int16_t>(-prev_dir); }

    void add_segment(Point anchor, Point next) {
        trace(anchor, next);
        const int16_t d = direction(anchor, next);
        if (first_dir == direction_unset) {
            first_dir = d;
        } else if (prev_dir == d) {
            toggle_crossing(anchor);
        }
        if (first_dir == 0 && d != 0) {
            // The path leaves the start row. prev_dir is still unset (+2 or -2)
            // here, its sign reversed once per leading horizontal segment: the
            // first segment off the row counts with that sign at the start.
            first_dir = static_cast<int16_t>(d * prev_dir / direction_unset);
        }
        follow_direction(d);
    }

    // The closing segment back to the start, and the start vertex's own crossing.
    void close(Point anchor, Point start) {
        if (anchor != start) {
            trace(anchor, start);
            const int16_t d = direction(anchor, start);
            if (prev_dir == d) toggle_crossing(anchor);
            follow_direction(d);
        }
        if (prev_dir != direction_unset && prev_dir == first_dir) toggle_crossing(start);
    }
};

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

// One pass in byte order, the state not reset at row ends; the outline is
// always selected.
void fill(uint8_t* mask, const uint8_t* outline) {
    uint8_t state = 0;
    for (int k = 0; k < mask_bytes; ++k)
        mask[k] = static_cast<uint8_t>(fill_byte(mask[k], state) | outline[k]);
}

}  // namespace

Bounds rasterise_lasso(std::span<const Point> points, uint8_t* mask, uint8_t* outline) {
    std::memset(mask, 0, mask_bytes);
    std::memset(outline, 0, mask_bytes);
    const Point start = points.front();
    Point anchor = start;
    int16_t min_x = start.x, max_x = start.x, min_y = start.y, max_y = start.y;
    Outline path{mask, outline};
    for (const Point& next : points.subspan(1)) {
        if (next == anchor) continue;
        path.add_segment(anchor, next);
        anchor = next;
        min_x = std::min(min_x, anchor.x);
        min_y = std::min(min_y, anchor.y);
        max_x = std::max(max_x, anchor.x);
        max_y = std::max(max_y, anchor.y);
    }
    path.close(anchor, start);
    // A lasso that never left its start row encloses nothing; its crossings
    // would leave the fill running to the bottom of the screen. It selects
    // only its outline.
    if (min_y == max_y) std::memset(mask, 0, mask_bytes);
    fill(mask, outline);
    return {min_x, min_y, static_cast<int16_t>(max_x - min_x + 1),
            static_cast<int16_t>(max_y - min_y + 1)};
}

}  // namespace lasso
