// Selections on the software PC-98, driven by input scripts as a user's mouse
// would drive them: the work blocks in place, the program's panel as
// current_panel with its re-run button disabled as at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/machine_fixture.h"
#include "workspace/work_buffers.h"

namespace test {

struct Vertex {
    int x = 0;
    int y = 0;
};
using Polygon = std::vector<Vertex>;
// 32000 bytes, 80 a row, bit 7 the leftmost pixel.
using Mask = std::vector<uint8_t>;
constexpr size_t mask_size = workspace::mask_bytes;
// The last column and row of the screen.
constexpr int last_x = platform::screen_width - 1;
constexpr int last_y = platform::screen_height - 1;

// Script lines of a lasso: a left click on each vertex in turn (the first one
// is the press that starts the capture), then a right click to close.
std::string lasso_clicks(const Polygon& vertices);

class SelectionTest : public MachineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Reboots with the script and polls up to its first left press, as the
    // event loop leaves the mouse for a press outside the panel. The screen is
    // then cleared: put the picture after this.
    void start_at_press(const std::string& script);

    Mask selection() const;
    Mask outline() const;
    std::vector<uint8_t> screen();
    bool rerun_enabled() const;
    // A frame file snapped by the script, and the path to give it.
    std::string snap_path(const std::string& name);
    std::vector<uint8_t> snapped(const std::string& name);
    // The screen with every pixel of `mask` inverted (colour c -> 15 - c).
    static std::vector<uint8_t> inverted(std::vector<uint8_t> planes, const Mask& mask);
    // The pixels of the polygon's edges (the closing one included) as the
    // rasteriser draws them; shade_block is left as it was.
    Mask traced_edges(const Polygon& polygon);
    // A picture of many colours, different in every row and column.
    void put_busy_picture();

  private:
    std::vector<uint8_t> shade_block_ = std::vector<uint8_t>(workspace::block_bytes);
    std::vector<uint8_t> select_block_ = std::vector<uint8_t>(workspace::block_bytes);
    std::vector<uint8_t> scratch_ = std::vector<uint8_t>(workspace::mask_bytes);
    std::vector<std::string> snaps_;
};

bool mask_pixel(const Mask& mask, int x, int y);
void set_mask_pixel(Mask& mask, int x, int y);
// Where a point lies against a polygon, by exact integer arithmetic: on an
// edge, or inside or outside by the even-odd rule.
enum class Place { outside, boundary, inside };
Place locate(const Polygon& polygon, int x, int y);
// Columns left..right of rows top..bottom (ends included), or only their border.
Mask box_mask(int left, int top, int right, int bottom, bool border_only = false);
// Pixels as rows of '#' and '.', over the given box.
std::vector<std::string> mask_rows(const Mask& mask, int x, int y, int width, int height);

}  // namespace test
