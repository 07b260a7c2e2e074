// The monitor's picture: planes through the palette registers, and the
// cursor laid over it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "view/cursor_arrow.h"
#include "view/picture_frame.h"

namespace {

using view::PictureFrame;
using view::Pixel;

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
    EXPECT_EQ(view::palette_colour(grb, 0), rgb(0, 0, 0));
    EXPECT_EQ(view::palette_colour(grb, 1), rgb(34, 17, 51));
    EXPECT_EQ(view::palette_colour(grb, 2), rgb(255, 255, 255));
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
    view::render_planes(views, palette.data(), *frame);

    for (const PlanePixel& c : cases) {
        EXPECT_EQ((*frame)[c.y * 640 + c.x], view::palette_colour(palette.data(), c.colour))
            << c.x << ", " << c.y;
    }
    EXPECT_EQ((*frame)[4], view::palette_colour(palette.data(), 0));
    EXPECT_EQ((*frame)[1 * 640 + 0], view::palette_colour(palette.data(), 0));
}

// The arrow: black outline, white inside, the picture showing through
// around it; cut at the picture's edges.
TEST(CursorArrowTest, OutlinedWhiteArrowWithItsTipAtThePointer) {
    auto frame = std::make_unique<PictureFrame>();
    const Pixel grey = rgb(119, 119, 119);
    frame->fill(grey);
    view::draw_cursor(*frame, 100, 50);
    auto at = [&](int x, int y) { return (*frame)[y * 640 + x]; };
    EXPECT_EQ(at(100, 50), rgb(0, 0, 0)) << "tip";
    EXPECT_EQ(at(101, 52), rgb(255, 255, 255)) << "body";
    EXPECT_EQ(at(101, 60), rgb(255, 255, 255)) << "body";
    EXPECT_EQ(at(101, 50), grey) << "beside the tip";
    EXPECT_EQ(at(99, 55), grey) << "left of the arrow";
    EXPECT_EQ(at(100, 67), grey) << "below the arrow";

    frame->fill(grey);
    view::draw_cursor(*frame, 639, 399);
    EXPECT_EQ(at(639, 399), rgb(0, 0, 0));
    EXPECT_EQ(at(638, 399), grey);
    EXPECT_EQ(at(639, 398), grey);
}

}  // namespace
