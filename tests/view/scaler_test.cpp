// The picture into the window's pixels: nearest neighbour into the picture's
// area, black bars around it, and a part drawn again touches only its own
// window pixels. What changed between two pictures is found in a few areas
// that hold every changed pixel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "view/frame_changes.h"
#include "view/layout.h"
#include "view/scaler.h"

namespace {

using view::Area;
using view::PictureFrame;
using view::Pixel;

constexpr Pixel black = 0xff000000u;
constexpr Pixel untouched = 0x12345678u;

// Every picture pixel its own colour.
std::unique_ptr<PictureFrame> numbered_frame() {
    auto frame = std::make_unique<PictureFrame>();
    for (int y = 0; y < view::picture_height; ++y) {
        for (int x = 0; x < view::picture_width; ++x)
            (*frame)[y * view::picture_width + x] = 0xff000000u | static_cast<Pixel>(y << 10 | x);
    }
    return frame;
}

struct Window {
    int width, height;
    std::vector<uint32_t> pixels =
        std::vector<uint32_t>(static_cast<size_t>(width * height), untouched);
    view::WindowPixels view() { return {pixels.data(), width, width, height}; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

bool inside(const Area& a, int x, int y) {
    return x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
}

// What window pixel (x, y) must show: the picture pixel the pointer there
// maps onto, or black on a bar.
Pixel expected(const PictureFrame& frame, const Area& area, int x, int y) {
    if (!inside(area, x, y)) return black;
    const view::PicturePoint p = view::window_to_picture(area, x, y);
    return frame[p.y * view::picture_width + p.x];
}

TEST(ScalerTest, TheWholeWindowIsThePictureUnderEachPixelWithBlackBars) {
    const auto frame = numbered_frame();
    const struct {
        int width, height;
        bool aspect_4_3;
    } windows[] = {{1920, 1200, false}, {1280, 960, true}, {1920, 1080, true}, {1300, 820, false}};
    for (const auto& w : windows) {
        Window window{w.width, w.height};
        const Area area = view::picture_area({w.width, w.height}, w.aspect_4_3);
        ASSERT_FALSE(view::Scaler(area).sharp()) << w.width << "x" << w.height;
        view::WindowPixels view = window.view();
        view::Scaler(area).draw_all(*frame, view);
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
    view::WindowPixels view = window.view();
    const Area drawn = view::Scaler(area).draw(*frame, part, view);
    EXPECT_EQ(drawn, view::window_part(area, part));
    for (int y = 0; y < 1080; ++y) {
        for (int x = 0; x < 1920; ++x) {
            const uint32_t want = inside(drawn, x, y) ? expected(*frame, area, x, y) : untouched;
            ASSERT_EQ(window.at(x, y), want) << x << "," << y;
        }
    }
}

// Left half red, right half blue; rows alike.
std::unique_ptr<PictureFrame> halves() {
    auto frame = std::make_unique<PictureFrame>();
    for (int y = 0; y < view::picture_height; ++y) {
        for (int x = 0; x < view::picture_width; ++x)
            (*frame)[y * view::picture_width + x] = x < 320 ? 0xffff0000u : 0xff0000ffu;
    }
    return frame;
}

// At a fractional scale each picture pixel keeps its own colour inside; only
// the window column on the border of two picture columns mixes them, red
// and blue in proportion, and the sum of the two is kept.
TEST(ScalerTest, AFractionalScaleIsSharpOnlyTheBordersMix) {
    const auto frame = halves();
    for (const view::WindowSize size :
         {view::WindowSize{1366, 768}, view::WindowSize{1920, 1080}, view::WindowSize{500, 330}}) {
        const Area area = view::picture_area(size, false);
        const view::Scaler scaler(area);
        ASSERT_TRUE(scaler.sharp()) << size.width << "x" << size.height;
        Window window{size.width, size.height};
        view::WindowPixels pixels = window.view();
        scaler.draw_all(*frame, pixels);
        const int y = area.y + area.height / 2;
        int mixed = 0;
        for (int x = area.x; x < area.x + area.width; ++x) {
            const uint32_t p = window.at(x, y);
            const uint32_t red = p >> 16 & 0xff, blue = p & 0xff;
            ASSERT_EQ(p & 0xff00ff00u, 0xff000000u) << x;  // opaque, no green
            ASSERT_GE(red + blue, 254u) << x;
            ASSERT_LE(red + blue, 255u) << x;
            if (red != 255 && blue != 255) ++mixed;
            // Left of the border red, right of it blue.
            const int picture_x = view::window_to_picture(area, x, y).x;
            if (picture_x < 319) {
                EXPECT_EQ(p, 0xffff0000u) << x;
            }
            if (picture_x > 320) {
                EXPECT_EQ(p, 0xff0000ffu) << x;
            }
        }
        EXPECT_LE(mixed, 1) << size.width << "x" << size.height;
        // Every row of the area is alike, the bars black.
        for (int row = 0; row < size.height; ++row) {
            const bool in_area = row >= area.y && row < area.y + area.height;
            ASSERT_EQ(window.at(area.x + area.width / 3, row), in_area ? 0xffff0000u : black)
                << row;
        }
    }
}

// What a present draws of a change is what drawing the whole window anew
// gives, also where the change's border pixels mix with the pixels around it.
TEST(ScalerTest, APartDrawnAgainAtAFractionalScaleMatchesTheWholeDrawn) {
    const auto before = numbered_frame();
    auto after = std::make_unique<PictureFrame>(*before);
    const Area part{106, 32, 16, 16};
    for (int y = part.y; y < part.y + part.height; ++y) {
        for (int x = part.x; x < part.x + part.width; ++x)
            (*after)[y * view::picture_width + x] = 0xffffffffu;
    }
    const Area area = view::picture_area({1366, 768}, false);
    const view::Scaler scaler(area);
    Window updated{1366, 768}, fresh{1366, 768};
    view::WindowPixels updated_pixels = updated.view(), fresh_pixels = fresh.view();
    scaler.draw_all(*before, updated_pixels);
    scaler.draw(*after, part, updated_pixels);
    scaler.draw_all(*after, fresh_pixels);
    EXPECT_EQ(updated.pixels, fresh.pixels);
}

std::vector<Area> changes_after(const std::vector<view::PicturePoint>& points) {
    auto before = std::make_unique<PictureFrame>();
    before->fill(black);
    auto after = std::make_unique<PictureFrame>(*before);
    for (const view::PicturePoint& p : points)
        (*after)[p.y * view::picture_width + p.x] = 0xffffffffu;
    return view::changed_areas(*before, *after);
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
    std::vector<view::PicturePoint> column;
    for (int y = 10; y <= 40; ++y)
        column.push_back({100, y});
    EXPECT_EQ(changes_after(column), (std::vector<Area>{{100, 10, 1, 31}}));
}

}  // namespace
