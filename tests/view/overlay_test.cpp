// The loupe and the help over the window's pixels: the loupe's box in the
// corner away from the pointer, its cells the composed pixels around the
// pointer at 8x with the pointer's cell ringed; the help, the built-in
// picture, centred at its own size or scaled down to fit.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "view/help.h"
#include "view/loupe.h"

namespace {

using view::Area;
using view::Pixel;

struct OverlayWindow {
    int width, height;
    std::vector<uint32_t> pixels =
        std::vector<uint32_t>(static_cast<size_t>(width * height), 0x12345678u);
    view::WindowPixels view() { return {pixels.data(), width, width, height}; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

TEST(LoupeTest, TheBoxLiesInTheCornerAwayFromThePointer) {
    const struct {
        view::WindowSize window;
        view::PicturePoint pointer;
        Area box;
    } cases[] = {
        {{1280, 800}, {10, 10}, {948, 588, 324, 204}},  // top left: bottom right
        {{1280, 800}, {600, 380}, {8, 8, 324, 204}},    // bottom right: top left
        {{1280, 800}, {600, 10}, {8, 588, 324, 204}},   // top right: bottom left
        {{1280, 800}, {320, 200}, {8, 8, 324, 204}},    // the middle: top left
        {{640, 400}, {0, 399}, {308, 8, 324, 204}},     // scale 1: still 40 x 25
        {{200, 100}, {0, 0}, {12, 8, 180, 84}},         // fewer cells
        {{20, 20}, {0, 0}, {}},                         // no room for one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view::loupe_box(c.window, c.pointer), c.box)
            << c.window.width << "x" << c.window.height << " at " << c.pointer.x << ","
            << c.pointer.y;
    }
    EXPECT_EQ(view::loupe_box({640, 400}, {0, 399}), (Area{308, 8, 324, 204}));
}

// A picture whose pixel (x, y) is colour (x + 2 y) mod 16, in a palette of
// 16 different colours.
struct LoupePicture {
    std::vector<uint8_t> planes = std::vector<uint8_t>(4 * 32000);
    std::array<uint8_t, 48> palette{};
    LoupePicture() {
        for (int i = 0; i < 16; ++i) {
            palette[3 * i] = static_cast<uint8_t>(i);
            palette[3 * i + 1] = static_cast<uint8_t>(15 - i);
            palette[3 * i + 2] = static_cast<uint8_t>(i % 4 * 5);
        }
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 640; ++x) {
                const int colour = (x + 2 * y) % 16;
                for (int p = 0; p < 4; ++p) {
                    if (colour >> p & 1)
                        planes[static_cast<size_t>(p * 32000 + y * 80 + x / 8)] |=
                            static_cast<uint8_t>(0x80 >> (x % 8));
                }
            }
        }
    }
    view::Screen screen() const {
        view::Screen s;
        for (int p = 0; p < 4; ++p)
            s.planes[p] = planes.data() + p * 32000;
        s.palette_grb = palette.data();
        return s;
    }
    Pixel colour(int x, int y) const {
        return view::palette_colour(palette.data(), (x + 2 * y) % 16);
    }
};

TEST(LoupeTest, ItsCellsAreThePixelsAroundThePointerAtEightTimesThePointersRinged) {
    const LoupePicture picture;
    const view::Screen screen = picture.screen();
    for (const view::PicturePoint pointer :
         {view::PicturePoint{100, 50}, view::PicturePoint{0, 0}, view::PicturePoint{639, 399}}) {
        OverlayWindow window{1280, 800};
        view::WindowPixels pixels = window.view();
        const Area box = view::loupe_box({1280, 800}, pointer);
        view::draw_loupe(screen, pointer, box, pixels);
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 40; ++column) {
                const int x = pointer.x - 20 + column, y = pointer.y - 12 + row;
                const bool on = x >= 0 && x < 640 && y >= 0 && y < 400;
                const Pixel want = on ? picture.colour(x, y) : 0xff000000u;
                const int cx = box.x + 2 + column * 8, cy = box.y + 2 + row * 8;
                // The inside of every cell; the pointer's has a ring on its edge.
                for (int dy = 1; dy < 7; ++dy) {
                    for (int dx = 1; dx < 7; ++dx)
                        ASSERT_EQ(window.at(cx + dx, cy + dy), want) << x << "," << y;
                }
                const bool pointed = x == pointer.x && y == pointer.y;
                if (pointed) {
                    ASSERT_NE(window.at(cx, cy), want);
                    ASSERT_EQ(window.at(cx, cy), window.at(cx + 7, cy + 7));
                } else {
                    ASSERT_EQ(window.at(cx, cy), want) << x << "," << y;
                }
            }
        }
        // The border: black outside, white inside; nothing drawn past it.
        EXPECT_EQ(window.at(box.x, box.y), 0xff000000u);
        EXPECT_EQ(window.at(box.x + 1, box.y + 1), 0xffffffffu);
        EXPECT_EQ(window.at(box.x + box.width - 1, box.y + box.height - 1), 0xff000000u);
        EXPECT_EQ(window.at(box.x - 1, box.y), 0x12345678u);
        EXPECT_EQ(window.at(box.x, box.y + box.height), 0x12345678u);
    }
}

TEST(HelpTest, TheBuiltInPictureShowsCentredAtItsOwnSizeOrSmallerToFit) {
    const view::HelpPicture& picture = view::help_picture();
    ASSERT_EQ(picture.width, 1024);
    ASSERT_EQ(picture.height, 600);
    view::HelpOverlay help;
    EXPECT_EQ(help.box({1280, 800}), (Area{128, 100, 1024, 600}));
    // 640 x 400 leaves 608 x 368 inside the margins: as wide as that.
    EXPECT_EQ(help.box({640, 400}), (Area{16, 22, 608, 356}));
    EXPECT_EQ(help.box({20, 20}), (Area{}));

    OverlayWindow window{1280, 800};
    view::WindowPixels pixels = window.view();
    const Area box = help.box({1280, 800});
    help.draw(box, pixels);
    for (int y = 0; y < picture.height; y += 7) {
        for (int x = 0; x < picture.width; x += 5)
            ASSERT_EQ(window.at(box.x + x, box.y + y),
                      picture.pixels[static_cast<size_t>(y * 1024 + x)]);
    }
    EXPECT_EQ(window.at(box.x - 1, box.y), 0x12345678u);
    // Smaller: the frame's ink still at the corners, the page white in the middle
    // of its margin.
    OverlayWindow small{640, 400};
    view::WindowPixels small_pixels = small.view();
    const Area small_box = help.box({640, 400});
    help.draw(small_box, small_pixels);
    EXPECT_EQ(small.at(small_box.x, small_box.y), picture.pixels[0]);
    EXPECT_EQ(small.at(small_box.x + small_box.width / 2, small_box.y + small_box.height - 4),
              0xffffffffu);
    EXPECT_EQ(small.at(small_box.x - 1, small_box.y), 0x12345678u);
}

}  // namespace
