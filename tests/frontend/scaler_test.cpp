// The picture into the window's pixels: nearest neighbour into the picture's
// area, black bars around it, and a part drawn again touches only its own
// window pixels. What changed between two pictures is found in a few areas
// that hold every changed pixel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/frame_changes.h"
#include "frontend/layout.h"
#include "frontend/scaler.h"

namespace {

using frontend::Area;
using frontend::PictureFrame;
using frontend::Pixel;

constexpr Pixel black = 0xff000000u;
constexpr Pixel untouched = 0x12345678u;

// Every picture pixel its own colour.
std::unique_ptr<PictureFrame> numbered_frame() {
    auto frame = std::make_unique<PictureFrame>();
    for (int y = 0; y < frontend::picture_height; ++y) {
        for (int x = 0; x < frontend::picture_width; ++x)
            (*frame)[y * frontend::picture_width + x] =
                0xff000000u | static_cast<Pixel>(y << 10 | x);
    }
    return frame;
}

struct Window {
    int width, height;
    std::vector<uint32_t> pixels =
        std::vector<uint32_t>(static_cast<size_t>(width * height), untouched);
    frontend::WindowPixels view() { return {pixels.data(), width, width, height}; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

bool inside(const Area& a, int x, int y) {
    return x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
}

// What window pixel (x, y) must show: the picture pixel the pointer there
// maps onto, or black on a bar.
Pixel expected(const PictureFrame& frame, const Area& area, int x, int y) {
    if (!inside(area, x, y)) return black;
    const frontend::PicturePoint p = frontend::window_to_picture(area, x, y);
    return frame[p.y * frontend::picture_width + p.x];
}

TEST(ScalerTest, TheWholeWindowIsThePictureUnderEachPixelWithBlackBars) {
    const auto frame = numbered_frame();
    const struct {
        int width, height;
        bool aspect_4_3;
    } windows[] = {{1920, 1080, false}, {1280, 960, true}, {1000, 700, false}, {500, 330, false}};
    for (const auto& w : windows) {
        Window window{w.width, w.height};
        const Area area = frontend::picture_area({w.width, w.height}, w.aspect_4_3);
        frontend::WindowPixels view = window.view();
        frontend::Scaler(area).draw_all(*frame, view);
        for (int y = 0; y < w.height; ++y) {
            for (int x = 0; x < w.width; ++x) {
                ASSERT_EQ(window.at(x, y), expected(*frame, area, x, y))
                    << x << "," << y << " of " << w.width << "x" << w.height;
            }
        }
    }
}

TEST(ScalerTest, APartDrawnAgainChangesOnlyItsOwnWindowPixels) {
    const auto frame = numbered_frame();
    const Area area{320, 140, 1280, 800};
    const Area part{106, 32, 16, 16};
    Window window{1920, 1080};
    frontend::WindowPixels view = window.view();
    const Area drawn = frontend::Scaler(area).draw(*frame, part, view);
    EXPECT_EQ(drawn, frontend::window_part(area, part));
    for (int y = 0; y < 1080; ++y) {
        for (int x = 0; x < 1920; ++x) {
            const uint32_t want = inside(drawn, x, y) ? expected(*frame, area, x, y) : untouched;
            ASSERT_EQ(window.at(x, y), want) << x << "," << y;
        }
    }
}

std::vector<Area> changes_after(const std::vector<frontend::PicturePoint>& points) {
    auto before = std::make_unique<PictureFrame>();
    before->fill(black);
    auto after = std::make_unique<PictureFrame>(*before);
    for (const frontend::PicturePoint& p : points)
        (*after)[p.y * frontend::picture_width + p.x] = 0xffffffffu;
    return frontend::changed_areas(*before, *after);
}

TEST(FrameChangesTest, EveryChangedPixelLiesInAFewAreasAroundTheChanges) {
    EXPECT_TRUE(changes_after({}).empty());
    EXPECT_EQ(changes_after({{5, 7}}), (std::vector<Area>{{5, 7, 1, 1}}));
    EXPECT_EQ(changes_after({{639, 399}, {0, 399}}), (std::vector<Area>{{0, 399, 640, 1}}));
    // Two changes in one band of rows: one area around both.
    EXPECT_EQ(changes_after({{10, 3}, {20, 12}}), (std::vector<Area>{{10, 3, 11, 10}}));
    // Far apart: an area each.
    EXPECT_EQ(changes_after({{10, 3}, {600, 300}}),
              (std::vector<Area>{{10, 3, 1, 1}, {600, 300, 1, 1}}));
    // A column of changes over several bands: the bands join.
    std::vector<frontend::PicturePoint> column;
    for (int y = 10; y <= 40; ++y)
        column.push_back({100, y});
    EXPECT_EQ(changes_after(column), (std::vector<Area>{{100, 10, 1, 31}}));
}

}  // namespace
