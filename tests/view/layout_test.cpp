// Where the picture lies in a window of any size: the largest whole factor
// that fits, centred, or the exact fit; the pointer onto the picture pixel
// under it; the window pixels drawn from a part of the picture.
#include <gtest/gtest.h>

#include "view/layout.h"

namespace {

using view::Area;
using view::WindowSize;

std::string text(const Area& a) {
    return std::to_string(a.width) + "x" + std::to_string(a.height) + " at " + std::to_string(a.x) +
           "," + std::to_string(a.y);
}

TEST(LayoutTest, TheWindowOpensAtTheScaledPictureWithSquareOrStretchedPixels) {
    const struct {
        int scale;
        bool aspect_4_3;
        int width, height;
    } cases[] = {
        {1, false, 640, 400}, {2, false, 1280, 800}, {3, false, 1920, 1200},
        {2, true, 1280, 960}, {0, false, 640, 400},  {9, false, 5120, 3200},
    };
    for (const auto& c : cases) {
        const WindowSize size = view::window_size(c.scale, c.aspect_4_3);
        EXPECT_EQ(size.width, c.width) << c.scale << (c.aspect_4_3 ? " 4:3" : "");
        EXPECT_EQ(size.height, c.height) << c.scale << (c.aspect_4_3 ? " 4:3" : "");
    }
}

// The opening window with the window manager's frame inside the desktop's
// usable area: 1366x768 less a panel fits only scale 1.
TEST(LayoutTest, TheOpeningScaleIsTheLargestWholeOneWhoseFramedWindowFits) {
    const struct {
        WindowSize usable, frame;
        bool aspect_4_3;
        int scale;
    } cases[] = {
        {{1366, 738}, {2, 24}, false, 1}, {{1920, 1050}, {2, 24}, false, 2},
        {{1920, 1200}, {0, 0}, false, 3}, {{1920, 1200}, {0, 1}, false, 2},
        {{2000, 1200}, {0, 0}, false, 3}, {{600, 300}, {0, 0}, false, 1},
        {{1920, 1080}, {4, 30}, true, 2}, {{1280, 1000}, {4, 30}, true, 1},
        {{9000, 9000}, {0, 0}, false, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view::fitting_scale(c.usable, c.frame, c.aspect_4_3), c.scale)
            << c.usable.width << "x" << c.usable.height << " less " << c.frame.width << "x"
            << c.frame.height << (c.aspect_4_3 ? " 4:3" : "");
    }
}

TEST(LayoutTest, ThePictureTakesTheLargestWholeFactorThatFitsCentredOrTheExactFit) {
    const struct {
        WindowSize window;
        bool aspect_4_3;
        Area area;
    } cases[] = {
        {{1280, 800}, false, {0, 0, 1280, 800}},
        {{1920, 1200}, false, {0, 0, 1920, 1200}},
        {{2000, 1200}, false, {40, 0, 1920, 1200}},
        {{3840, 2160}, false, {320, 80, 3200, 2000}},
        {{2560, 1440}, false, {320, 120, 1920, 1200}},
        // Barely taller when fitted exactly: the whole factor stays.
        {{1300, 2000}, false, {10, 600, 1280, 800}},
        // A whole factor would leave more than a fifth of the height unused:
        // fitted exactly, at a fractional scale.
        {{1366, 768}, false, {69, 0, 1228, 768}},
        {{1920, 1080}, false, {96, 0, 1728, 1080}},
        {{1279, 800}, false, {0, 0, 1279, 799}},
        // Smaller than the picture: as wide or as high as the window.
        {{639, 400}, false, {0, 0, 639, 399}},
        {{320, 400}, false, {0, 100, 320, 200}},
        {{640, 300}, false, {80, 0, 480, 300}},
        // Stretched to 4:3: 640 x 480 for each whole factor.
        {{1280, 960}, true, {0, 0, 1280, 960}},
        {{1920, 1080}, true, {320, 60, 1280, 960}},
        {{600, 480}, true, {0, 15, 600, 450}},
    };
    for (const auto& c : cases) {
        const Area area = view::picture_area(c.window, c.aspect_4_3);
        EXPECT_EQ(area, c.area) << c.window.width << "x" << c.window.height
                                << (c.aspect_4_3 ? " 4:3" : "") << ": " << text(area);
    }
}

TEST(LayoutTest, ThePointerMapsOntoThePicturePixelUnderItAndABarClampsToTheEdge) {
    const Area centred{320, 140, 1280, 800};
    const Area stretched{0, 0, 1280, 960};
    const Area shrunk{0, 100, 320, 200};
    const struct {
        const Area& area;
        int wx, wy, px, py;
    } cases[] = {
        {centred, 320, 140, 0, 0},       {centred, 321, 141, 0, 0},
        {centred, 322, 143, 1, 1},       {centred, 1599, 939, 639, 399},
        {centred, 960, 540, 320, 200},   {centred, 0, 0, 0, 0},
        {centred, 1919, 1079, 639, 399}, {centred, 100, 500, 0, 180},
        {centred, 1700, 150, 639, 5},    {centred, -5, -1, 0, 0},
        {stretched, 0, 959, 0, 399},     {stretched, 1279, 480, 639, 200},
        {stretched, 3, 5, 1, 2},         {shrunk, 1, 101, 2, 2},
        {shrunk, 319, 299, 638, 398},    {shrunk, 200, 50, 400, 0},
    };
    for (const auto& c : cases) {
        const view::PicturePoint p = view::window_to_picture(c.area, c.wx, c.wy);
        EXPECT_EQ(p.x, c.px) << c.wx << "," << c.wy << " in " << text(c.area);
        EXPECT_EQ(p.y, c.py) << c.wx << "," << c.wy << " in " << text(c.area);
    }
}

// The window pixels of a part are exactly those the pointer maps into it:
// the first row and column inside map into the part, the ones just outside
// do not.
TEST(LayoutTest, TheWindowPartOfAPicturePartIsExactlyWhatMapsIntoIt) {
    const Area areas[] = {
        {320, 140, 1280, 800}, {0, 0, 1280, 960}, {0, 100, 320, 200}, {7, 3, 1000, 625}};
    const Area parts[] = {
        {0, 0, 640, 400}, {106, 32, 16, 16}, {0, 0, 1, 1}, {639, 399, 1, 1}, {33, 17, 100, 51}};
    for (const Area& area : areas) {
        for (const Area& part : parts) {
            const Area w = view::window_part(area, part);
            const std::string where = text(part) + " in " + text(area) + " -> " + text(w);
            auto maps_inside = [&](int x, int y) {
                const view::PicturePoint p = view::window_to_picture(area, x, y);
                return p.x >= part.x && p.x < part.x + part.width && p.y >= part.y &&
                       p.y < part.y + part.height;
            };
            if (w.width == 0 || w.height == 0) {
                // A shrunk picture shows no window pixel of some picture pixels.
                EXPECT_LT(area.width, 640) << where;
                continue;
            }
            EXPECT_TRUE(maps_inside(w.x, w.y)) << where;
            EXPECT_TRUE(maps_inside(w.x + w.width - 1, w.y + w.height - 1)) << where;
            if (w.x > area.x) {
                EXPECT_FALSE(maps_inside(w.x - 1, w.y)) << where;
            }
            if (w.y > area.y) {
                EXPECT_FALSE(maps_inside(w.x, w.y - 1)) << where;
            }
            if (w.x + w.width < area.x + area.width) {
                EXPECT_FALSE(maps_inside(w.x + w.width, w.y)) << where;
            }
            if (w.y + w.height < area.y + area.height) {
                EXPECT_FALSE(maps_inside(w.x, w.y + w.height)) << where;
            }
        }
    }
    EXPECT_EQ(view::window_part({320, 140, 1280, 800}, {106, 32, 16, 16}),
              (Area{532, 204, 32, 32}));
}

}  // namespace
