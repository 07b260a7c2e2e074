#include "demo/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "picture/picture.h"

namespace demo {

namespace {

// Widened before multiplying, because the ellipse test multiplies four such values: 1280 to the
// fourth power is far beyond 32 bits.
int64_t doubled(int v) {
    return 2 * static_cast<int64_t>(v);
}

// (X, Y) inside the ellipse of doubled radii around the doubled centre.
bool in_ellipse(int64_t dx, int64_t dy, int64_t rx, int64_t ry) {
    // The ellipse equation multiplied out by both squared radii, which avoids division and
    // rounding. A point exactly on the rim is inside.
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

// A zero offset would count as right or bottom, but pixel centres are odd and doubled ring centres
// even, so none lies on a dividing line.
uint8_t quadrant_of(int64_t dx, int64_t dy) {
    if (dy < 0) return dx < 0 ? top_left : top_right;
    return dx < 0 ? bottom_left : bottom_right;
}

}  // namespace

// Edges are even and pixel centres odd, so the strict comparisons never meet a tie: columns 2 to 5
// become 4 to 10, which holds the centres 5, 7 and 9, that is columns 2, 3 and 4.
Shape rectangle(Box box) {
    const int64_t left = doubled(box.left), top = doubled(box.top);
    const int64_t right = doubled(box.right), bottom = doubled(box.bottom);
    return {box,
            [=](int64_t x, int64_t y) { return x > left && x < right && y > top && y < bottom; }};
}

// Even-odd crossings of a ray to the right. A centre exactly on an edge
// counts as inside a left edge and outside a right one, so shapes that share
// an edge neither overlap nor leave a gap there.
Shape polygon(std::vector<Point> corners) {
    // Needs at least one corner.
    Box bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& p : corners) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    auto inside = [corners = std::move(corners)](int64_t x, int64_t y) {
        bool in = false;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Point& a = corners[i];
            // The remainder joins the last corner back to the first, so callers don't repeat the
            // starting corner.
            const Point& b = corners[(i + 1) % corners.size()];
            const int64_t ax = doubled(a.x), ay = doubled(a.y);
            const int64_t bx = doubled(b.x), by = doubled(b.y);
            // Skips edges that don't cross height y. Horizontal ones are among them, so by - ay is
            // never zero below.
            if ((ay > y) == (by > y)) continue;
            // x < the edge's x at height y, multiplied out by (by - ay).
            const int64_t left = (x - ax) * (by - ay);
            const int64_t edge = (y - ay) * (bx - ax);
            // For an edge running upwards by - ay is negative, which turns the comparison round.
            // Example: for the edge (0, 0) to (8, 8) and the point (1, 3), left is 8 and edge is
            // 24, so the edge lies to the right and flips the result.
            if (by > ay ? left < edge : left > edge) in = !in;
        }
        return in;
    };
    return {bounds, inside};
}

Shape ellipse(Point centre, int radius_x, int radius_y) {
    const Box bounds{centre.x - radius_x, centre.y - radius_y, centre.x + radius_x,
                     centre.y + radius_y};
    const int64_t cx = doubled(centre.x), cy = doubled(centre.y);
    const int64_t rx = doubled(radius_x), ry = doubled(radius_y);
    return {bounds, [=](int64_t x, int64_t y) { return in_ellipse(x - cx, y - cy, rx, ry); }};
}

Shape ring(Point centre, int radius_x, int radius_y, int thickness, uint8_t quadrants) {
    const Box bounds{centre.x - radius_x, centre.y - radius_y, centre.x + radius_x,
                     centre.y + radius_y};
    const int64_t cx = doubled(centre.x), cy = doubled(centre.y);
    const int64_t rx = doubled(radius_x), ry = doubled(radius_y);
    const int64_t inner_rx = doubled(radius_x - thickness);
    const int64_t inner_ry = doubled(radius_y - thickness);
    return {bounds, [=](int64_t x, int64_t y) {
                const int64_t dx = x - cx, dy = y - cy;
                // The thickness comes off both radii, and a point exactly on the inner rim belongs
                // to the hole, not the band.
                return (quadrant_of(dx, dy) & quadrants) != 0 && in_ellipse(dx, dy, rx, ry) &&
                       !in_ellipse(dx, dy, inner_rx, inner_ry);
            }};
}

Shape slanted(Shape shape, int baseline, int run) {
    // Whole columns per row, so a slanted stem keeps its width on every row.
    auto shift = [baseline, run](int row) {
        const int up = baseline - row;
        // Rounds down on both sides of the baseline, since plain division would round toward zero
        // and make the step there too long. With run 4, three rows above shift by 0, four rows
        // above by 1, and one row below by -1. run must be positive.
        return up >= 0 ? up / run : -((-up + run - 1) / run);
    };
    Box bounds = shape.bounds;
    // The lowest row leans furthest left and the top row furthest right, so these two shifts bound
    // all the others. bottom is exclusive, hence the - 1.
    bounds.left += std::min(0, shift(shape.bounds.bottom - 1));
    bounds.right += std::max(0, shift(shape.bounds.top));
    auto inside = [inner = std::move(shape.inside), shift](int64_t x, int64_t y) {
        // Moves the point back to where it lies in the upright shape. With baseline 10 and run 4,
        // row 2 shifts by 2 columns, so pixel 7 asks about pixel 5.
        return inner(x - doubled(shift(static_cast<int>((y - 1) / 2))), y);
    };
    return {bounds, inside};
}

template <typename Paint>
void Canvas::cover(const Shape& shape, Paint paint) {
    // Clipping the box first means paint only receives coordinates on the picture, and a shape
    // wholly outside paints nothing.
    const int top = std::max(shape.bounds.top, 0);
    const int bottom = std::min(shape.bounds.bottom, picture::height);
    const int left = std::max(shape.bounds.left, 0);
    const int right = std::min(shape.bounds.right, picture::width);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (shape.inside(doubled(x) + 1, doubled(y) + 1)) paint(x, y);
        }
    }
}

void Canvas::fill(const Shape& shape, int colour) {
    cover(shape, [&](int x, int y) { set(x, y, colour); });
}

void Canvas::add_bits(const Shape& shape, int colour) {
    cover(shape, [&](int x, int y) { set(x, y, pixel(x, y) | colour); });
}

// Bresenham's line: every step moves one pixel along the longer axis.
void Canvas::line(Point from, Point to, int colour) {
    const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    // dy is kept negative, so this one sum weighs both axes against each other.
    int error = dx + dy;
    Point p = from;
    for (;;) {
        set(p.x, p.y, colour);
        // Tested after painting, so the end pixel is included and a line from a point to itself
        // paints one pixel.
        if (p.x == to.x && p.y == to.y) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += sx;
        }
        // Uses the value from before the x step, so both steps can happen in one round and give a
        // diagonal move. From (0, 0) to (3, 1) the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
        if (twice <= dx) {
            error += dx;
            p.y += sy;
        }
    }
}

// Has no range check of its own; add_bits passes only coordinates that cover has clipped.
int Canvas::pixel(int x, int y) const {
    return picture::pixel_of(planes_, x, y);
}

void Canvas::set(int x, int y, int colour) {
    // Needed for line, whose ends may lie off the picture.
    if (x < 0 || y < 0 || x >= picture::width || y >= picture::height) return;
    picture::set_pixel_of(planes_, x, y, colour);
}

}  // namespace demo
