#include "selection/selection_fixture.h"
#include "picture/frame_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/program_panel.h"
#include "picture/picture.h"
#include "platform/mouse.h"
#include "selection/mask_plot.h"
#include "selection/start_state.h"
#include "workspace/work_buffers.h"

namespace test {

namespace {

std::string click(const char* button, const Vertex& at) {
    return std::string("click ") + button + " " + std::to_string(at.x) + " " +
           std::to_string(at.y) + "\n";
}

}  // namespace

// For {{2, 1}, {9, 4}} this gives "click left 2 1", "click left 9 4" and "click right". The
// closing click names no position, so it brings no vertex of its own.
std::string lasso_clicks(const Polygon& vertices) {
    std::string script;
    for (const Vertex& v : vertices)
        script += click("left", v);
    return script + "click right\n";
}

void SelectionTest::SetUp() {
    MachineTest::SetUp();
    selection::reset_selection_state();
    workspace::work.shade_block = shade_block_.data();
    workspace::work.select_block = select_block_.data();
    workspace::work.scratch_mask = scratch_.data();
    workspace::form_main_roles();
    panel::current_panel = panel::program_panel;
    panel::Button& rerun = panel::program_panel[panel::rerun_button];
    rerun.state |= panel::state_on;
    rerun.style |= panel::style_no_left;
}

void SelectionTest::TearDown() {
    for (const std::string& path : snaps_)
        std::remove(path.c_str());
    selection::reset_selection_state();
    MachineTest::TearDown();
}

void SelectionTest::start_at_press(const std::string& script) {
    use_script(script);
    // Polls before it tests, so a left value held from before the first poll cannot end the loop.
    // The script must hold a left press, as nothing else ends it.
    do {
        platform::poll_mouse();
    } while (platform::mouse_state.left == 0);
}

Mask SelectionTest::selection() const {
    return Mask(workspace::work.sel_mask, workspace::work.sel_mask + workspace::mask_bytes);
}

Mask SelectionTest::outline() const {
    const uint8_t* outline = selection::outline_mask();
    return Mask(outline, outline + workspace::mask_bytes);
}

// The planes follow one another, plane p starting at p * mask_bytes; inverted() relies on this
// order.
std::vector<uint8_t> SelectionTest::screen() {
    std::vector<uint8_t> planes;
    for (int p = 0; p < 4; ++p)
        planes.insert(planes.end(), plane(p), plane(p) + workspace::mask_bytes);
    return planes;
}

bool SelectionTest::rerun_enabled() const {
    const panel::Button& rerun = panel::current_panel[panel::rerun_button];
    return (rerun.state & panel::state_on) == 0 && (rerun.style & panel::style_no_left) == 0;
}

std::string SelectionTest::snap_path(const std::string& name) {
    std::string test_name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised test names contain '/', which would read as a directory in the path.
    std::replace(test_name.begin(), test_name.end(), '/', '_');
    const std::string path =
        ::testing::TempDir() + "smooth98_selection_" + test_name + "_" + name + ".frm";
    snaps_.push_back(path);
    return path;
}

// Asks snap_path() again, which gives the same path for the same name within one test. A failed
// read is reported, but the test goes on with whatever bytes came back.
std::vector<uint8_t> SelectionTest::snapped(const std::string& name) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(picture::read_frame_file(snap_path(name), bytes, error)) << error;
    return bytes;
}

// Flipping a pixel's bit in all four planes turns colour 5 (0101) into 10 (1010). The planes come
// in by value, so the caller's saved screen stays as it was.
std::vector<uint8_t> SelectionTest::inverted(std::vector<uint8_t> planes, const Mask& mask) {
    for (int p = 0; p < 4; ++p) {
        for (size_t k = 0; k < mask.size(); ++k)
            planes[p * mask.size() + k] ^= mask[k];
    }
    return planes;
}

Mask SelectionTest::traced_edges(const Polygon& polygon) {
    const std::vector<uint8_t> kept = shade_block_;
    std::memset(selection::outline_mask(), 0, workspace::mask_bytes);
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        selection::trace_line(static_cast<int16_t>(a.x), static_cast<int16_t>(a.y),
                              static_cast<int16_t>(b.x), static_cast<int16_t>(b.y),
                              selection::plot_outline);
    }
    const Mask edges = outline();
    shade_block_ = kept;
    return edges;
}

void SelectionTest::put_busy_picture() {
    for (int p = 0; p < 4; ++p) {
        for (int k = 0; k < platform::plane_bytes; ++k) {
            const int row = k / platform::row_bytes;
            // The shift comes last and the cast keeps the low 8 bits: byte 1 of row 0 is 3 * 37 >>
            // 3 = 13 in plane 0 and 5 * 37 >> 3 = 23 in plane 1.
            plane(p)[k] = static_cast<uint8_t>((k * (2 * p + 3) + row * (p + 1)) * 37 >> 3);
        }
    }
}

// The position must be on the screen, as the index is not checked. Pixel (9, 3) is bit 40h of byte
// 3 * 80 + 1 = 241.
bool mask_pixel(const Mask& mask, int x, int y) {
    return (mask[platform::pixel_byte(x, y)] & platform::pixel_bit(x)) != 0;
}

void set_mask_pixel(Mask& mask, int x, int y) {
    mask[platform::pixel_byte(x, y)] |= platform::pixel_bit(x);
}

Place locate(const Polygon& polygon, int x, int y) {
    bool inside = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        // Twice the signed area of (a, b, p): 0 when p lies on the line ab.
        const long cross = long{b.x - a.x} * (y - a.y) - long{x - a.x} * (b.y - a.y);
        const bool within_x = std::min(a.x, b.x) <= x && x <= std::max(a.x, b.x);
        const bool within_y = std::min(a.y, b.y) <= y && y <= std::max(a.y, b.y);
        // A zero cross product holds along the whole line, so the ranges limit it to the segment.
        // Returning here also means that no point on an edge reaches the parity count.
        if (cross == 0 && within_x && within_y) return Place::boundary;
        // The ray to the right of p crosses edges that straddle its row
        // (half-open at the lower end) on p's right.
        if ((a.y > y) != (b.y > y)) {
            // The sign that means "edge to the right" depends on the edge's direction. For p (1,
            // 2) the edge (4, 0) to (4, 4) gives 12 and its reverse gives -12, and both flip the
            // parity.
            if (b.y > a.y ? cross > 0 : cross < 0) inside = !inside;
        }
    }
    return inside ? Place::inside : Place::outside;
}

Mask box_mask(int left, int top, int right, int bottom, bool border_only) {
    Mask mask(mask_size, 0);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // A box one pixel wide or high is all border, so both modes give the same mask for it.
            const bool border = y == top || y == bottom || x == left || x == right;
            if (border || !border_only) set_mask_pixel(mask, x, y);
        }
    }
    return mask;
}

std::vector<std::string> mask_rows(const Mask& mask, int x, int y, int width, int height) {
    std::vector<std::string> rows;
    for (int row = y; row < y + height; ++row) {
        std::string text;
        for (int column = x; column < x + width; ++column)
            text += mask_pixel(mask, column, row) ? '#' : '.';
        rows.push_back(text);
    }
    return rows;
}

}  // namespace test
