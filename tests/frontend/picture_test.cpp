// The monitor's picture: planes through the palette registers, the cursor
// laid over it, and where the picture lies in the window.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "frontend/cursor_arrow.h"
#include "frontend/layout.h"
#include "frontend/picture_frame.h"
#include "frontend/present_pacer.h"

namespace {

using frontend::PictureFrame;
using frontend::Pixel;

// A palette whose entry i has green i, red 15 - i, blue i / 2.
std::array<uint8_t, 48> test_palette() {
    std::array<uint8_t, 48> grb{};
    for (int i = 0; i < 16; ++i) {
        grb[3 * i] = static_cast<uint8_t>(i);
        grb[3 * i + 1] = static_cast<uint8_t>(15 - i);
        grb[3 * i + 2] = static_cast<uint8_t>(i / 2);
    }
    return grb;
}

Pixel rgb(int r, int g, int b) {
    return 0xff000000u | static_cast<Pixel>(r) << 16 | static_cast<Pixel>(g) << 8 |
           static_cast<Pixel>(b);
}

TEST(PictureFrameTest, PaletteLevelsShowAsSeventeenTimesTheLevel) {
    const uint8_t grb[48] = {0, 0, 0, 1, 2, 3, 15, 15, 15};
    EXPECT_EQ(frontend::palette_colour(grb, 0), rgb(0, 0, 0));
    EXPECT_EQ(frontend::palette_colour(grb, 1), rgb(34, 17, 51));
    EXPECT_EQ(frontend::palette_colour(grb, 2), rgb(255, 255, 255));
}

struct PlanePixel {
    int x, y, colour;
};

// Each pixel takes bit 0 of its colour from plane B, bit 1 from R, bit 2
// from G and bit 3 from I, bit 7 of a byte leftmost.
TEST(PictureFrameTest, PlaneBitsMakeTheColourIndexThroughThePalette) {
    std::array<std::array<uint8_t, 32768>, 4> planes{};
    const PlanePixel cases[] = {
        {0, 0, 1}, {1, 0, 2},    {2, 0, 4},    {3, 0, 8},   {7, 0, 15},
        {8, 0, 9}, {100, 37, 6}, {639, 0, 12}, {0, 399, 3}, {639, 399, 5},
    };
    for (const PlanePixel& c : cases) {
        for (int p = 0; p < 4; ++p) {
            if ((c.colour >> p) & 1)
                planes[p][c.y * 80 + c.x / 8] |= static_cast<uint8_t>(0x80 >> (c.x % 8));
        }
    }
    const uint8_t* const views[4] = {planes[0].data(), planes[1].data(), planes[2].data(),
                                     planes[3].data()};
    const auto palette = test_palette();
    auto frame = std::make_unique<PictureFrame>();
    frontend::render_planes(views, palette.data(), *frame);

    for (const PlanePixel& c : cases) {
        EXPECT_EQ((*frame)[c.y * 640 + c.x], frontend::palette_colour(palette.data(), c.colour))
            << c.x << ", " << c.y;
    }
    EXPECT_EQ((*frame)[4], frontend::palette_colour(palette.data(), 0));
    EXPECT_EQ((*frame)[1 * 640 + 0], frontend::palette_colour(palette.data(), 0));
}

// The arrow: black outline, white inside, the picture showing through
// around it; cut at the picture's edges.
TEST(CursorArrowTest, OutlinedWhiteArrowWithItsTipAtThePointer) {
    auto frame = std::make_unique<PictureFrame>();
    const Pixel grey = rgb(119, 119, 119);
    frame->fill(grey);
    frontend::draw_cursor(*frame, 100, 50);
    auto at = [&](int x, int y) { return (*frame)[y * 640 + x]; };
    EXPECT_EQ(at(100, 50), rgb(0, 0, 0)) << "tip";
    EXPECT_EQ(at(101, 52), rgb(255, 255, 255)) << "body";
    EXPECT_EQ(at(101, 60), rgb(255, 255, 255)) << "body";
    EXPECT_EQ(at(101, 50), grey) << "beside the tip";
    EXPECT_EQ(at(99, 55), grey) << "left of the arrow";
    EXPECT_EQ(at(100, 67), grey) << "below the arrow";

    frame->fill(grey);
    frontend::draw_cursor(*frame, 639, 399);
    EXPECT_EQ(at(639, 399), rgb(0, 0, 0));
    EXPECT_EQ(at(638, 399), grey);
    EXPECT_EQ(at(639, 398), grey);
}

struct SizeCase {
    int scale;
    bool aspect_4_3;
    int width, height;
};

TEST(LayoutTest, WindowIsTheScaledPictureWithSquareOrStretchedPixels) {
    const SizeCase cases[] = {
        {1, false, 640, 400}, {2, false, 1280, 800}, {3, false, 1920, 1200},
        {2, true, 1280, 960}, {0, false, 640, 400},  {9, false, 5120, 3200},
    };
    for (const SizeCase& c : cases) {
        const frontend::WindowSize size = frontend::window_size(c.scale, c.aspect_4_3);
        EXPECT_EQ(size.width, c.width) << c.scale << (c.aspect_4_3 ? " 4:3" : "");
        EXPECT_EQ(size.height, c.height) << c.scale << (c.aspect_4_3 ? " 4:3" : "");
    }
}

struct PointCase {
    frontend::WindowSize window;
    int wx, wy, px, py;
};

TEST(LayoutTest, PointerMapsOntoThePicturePixelUnderIt) {
    const PointCase cases[] = {
        {{1280, 800}, 0, 0, 0, 0},          {{1280, 800}, 1, 1, 0, 0},
        {{1280, 800}, 2, 3, 1, 1},          {{1280, 800}, 1279, 799, 639, 399},
        {{1280, 800}, 640, 400, 320, 200},  {{1280, 800}, -5, -1, 0, 0},
        {{1280, 800}, 1300, 900, 639, 399}, {{1280, 960}, 0, 959, 0, 399},
        {{1280, 960}, 1279, 480, 639, 200}, {{1280, 960}, 3, 5, 1, 2},
        {{640, 400}, 17, 33, 17, 33},
    };
    for (const PointCase& c : cases) {
        const frontend::PicturePoint p = frontend::window_to_picture(c.window, c.wx, c.wy);
        EXPECT_EQ(p.x, c.px) << c.wx << ", " << c.wy << " in " << c.window.width;
        EXPECT_EQ(p.y, c.py) << c.wx << ", " << c.wy << " in " << c.window.height;
    }
}

// One present per frame of 1 / 56.42 s.
TEST(PresentPacerTest, AtMostOnePresentPerRetrace) {
    using std::chrono::microseconds;
    const auto start = frontend::PresentPacer::Clock::now();
    frontend::PresentPacer pacer(start);
    EXPECT_TRUE(pacer.take(start));
    EXPECT_FALSE(pacer.take(start + microseconds(1000)));
    EXPECT_FALSE(pacer.take(start + microseconds(17700)));
    EXPECT_TRUE(pacer.take(start + microseconds(17800)));
    EXPECT_FALSE(pacer.take(start + microseconds(35000)));
    EXPECT_TRUE(pacer.take(start + microseconds(1000000)));
    EXPECT_EQ(frontend::PresentPacer::frame_at(start, start + microseconds(1000000)), 56u);
}

// The next frame begins at a multiple of 1 / 56.42 s from the pacer's start.
TEST(PresentPacerTest, TimeUntilTheNextFrame) {
    using std::chrono::nanoseconds;
    const auto start = frontend::PresentPacer::Clock::now();
    const frontend::PresentPacer pacer(start);
    const struct {
        int64_t now_ns, expected_ns;
    } cases[] = {
        {0, 17724211},
        {1, 17724210},
        {17724210, 1},
        {17724211, 17724211},
        {20000000, 2 * 17724211 - 20000000},
        {56 * 17724211 + 5, 17724206},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pacer.until_next_frame(start + nanoseconds(c.now_ns)), nanoseconds(c.expected_ns))
            << c.now_ns;
    }
}

// An idle poll waits what the machine offers, except while pointer events are
// queued (no wait) or a change waits for the next frame (until it begins,
// rounded up to whole milliseconds, never past the offer).
TEST(PresentPacerTest, IdleWaitEndsWhenAHeldBackPresentCanBeMade) {
    using std::chrono::microseconds;
    const struct {
        const char* name;
        int offered;
        bool queued, pending;
        int64_t until_frame_us;
        int expected;
    } cases[] = {
        {"nothing to show", 16, false, false, 500, 16},
        {"pointer events queued", 16, true, false, 17000, 0},
        {"queued and pending", 16, true, true, 9000, 0},
        {"pending, frame in 9 ms", 16, false, true, 9000, 9},
        {"pending, frame in 8.2 ms", 16, false, true, 8200, 9},
        {"pending, frame in 0.1 ms", 16, false, true, 100, 1},
        {"pending, frame in 17.7 ms", 16, false, true, 17700, 16},
        {"no wait offered", 0, false, true, 9000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            frontend::idle_wait_ms(c.offered, c.queued, c.pending, microseconds(c.until_frame_us)),
            c.expected)
            << c.name;
    }
}

}  // namespace
