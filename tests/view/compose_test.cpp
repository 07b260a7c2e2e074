// The composed picture: the planes through the palette registers, apart
// from the panel's chrome where the display hint says the panel is, shown in
// the built-in colours; its colour cells keep the registers' colours, and
// with the panel in hardware colours the hint changes nothing.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "machine/palette_registers.h"
#include "view/compose.h"

namespace {

using view::Pixel;

// A picture's own palette: 0 blue, 7 brown, 15 dark red, the others grey
// levels of their index.
std::array<uint8_t, 48> own_palette() {
    std::array<uint8_t, 48> grb{};
    for (int i = 0; i < 16; ++i)
        grb[3 * i] = grb[3 * i + 1] = grb[3 * i + 2] = static_cast<uint8_t>(i);
    const uint8_t blue[] = {0, 0, 12}, brown[] = {5, 9, 2}, dark_red[] = {0, 8, 0};
    for (int c = 0; c < 3; ++c) {
        grb[c] = blue[c];
        grb[21 + c] = brown[c];
        grb[45 + c] = dark_red[c];
    }
    return grb;
}

struct Planes {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(4 * 32000);
    void set(int x, int y, int colour) {
        for (int p = 0; p < 4; ++p) {
            uint8_t& byte = bytes[static_cast<size_t>(p * 32000 + y * 80 + x / 8)];
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            byte = static_cast<uint8_t>((colour >> p & 1) ? byte | bit : byte & ~bit);
        }
    }
};

// Every pixel (x + y) mod 16, so each colour shows in and out of the panel.
view::Screen screen_of(const Planes& planes, const uint8_t* palette,
                       const machine::DisplayHint* hint) {
    view::Screen screen;
    for (int p = 0; p < 4; ++p)
        screen.planes[p] = planes.bytes.data() + p * 32000;
    screen.palette_grb = palette;
    screen.hint = hint;
    return screen;
}

TEST(ComposeTest, ThePanelsChromeShowsInTheBuiltInColoursItsCellsInThePictures) {
    Planes planes;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x)
            planes.set(x, y, (x + y) % 16);
    }
    const auto palette = own_palette();
    machine::DisplayHint hint;
    hint.panel_shown = true;
    hint.panel = {100, 50, 308, 84};
    hint.colour_cells = {{119, 69, 14, 14}, {135, 69, 14, 14}};
    const view::Screen screen = screen_of(planes, palette.data(), &hint);
    auto frame = std::make_unique<view::PictureFrame>();
    view::compose(screen, *frame);
    auto inside = [](const machine::HintBox& b, int x, int y) {
        return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
    };
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int colour = (x + y) % 16;
            const bool chrome = inside(hint.panel, x, y) && !inside(hint.colour_cells[0], x, y) &&
                                !inside(hint.colour_cells[1], x, y);
            const Pixel want =
                view::palette_colour(chrome ? machine::power_on_palette : palette.data(), colour);
            ASSERT_EQ((*frame)[static_cast<size_t>(y * 640 + x)], want) << x << "," << y;
            ASSERT_EQ(view::composed_pixel(screen, x, y), want) << x << "," << y;
        }
    }
    // Face 7 grey (level 8 of each), not brown; colour 0 black, not blue.
    EXPECT_EQ(view::palette_colour(view::chrome_palette(), 7), 0xff888888u);
    EXPECT_EQ(view::palette_colour(view::chrome_palette(), 0), 0xff000000u);
}

// No hint, a hidden panel, or the hardware's colours: the registers alone.
TEST(ComposeTest, WithoutAShownPanelOrInHardwareColoursThePictureIsThePlanesThroughTheRegisters) {
    Planes planes;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x)
            planes.set(x, y, (x * 3 + y) % 16);
    }
    const auto palette = own_palette();
    auto plain = std::make_unique<view::PictureFrame>();
    const uint8_t* plane_pointers[4] = {planes.bytes.data(), planes.bytes.data() + 32000,
                                        planes.bytes.data() + 64000, planes.bytes.data() + 96000};
    view::render_planes(plane_pointers, palette.data(), *plain);
    machine::DisplayHint shown;
    shown.panel_shown = true;
    shown.panel = {0, 0, 308, 84};
    machine::DisplayHint hidden = shown;
    hidden.panel_shown = false;
    const struct {
        const char* name;
        const machine::DisplayHint* hint;
        bool hardware;
    } cases[] = {
        {"no hint", nullptr, false}, {"hidden", &hidden, false}, {"hardware", &shown, true}};
    for (const auto& c : cases) {
        view::Screen screen = screen_of(planes, palette.data(), c.hint);
        screen.panel_in_hardware_colours = c.hardware;
        auto frame = std::make_unique<view::PictureFrame>();
        view::compose(screen, *frame);
        EXPECT_TRUE(*frame == *plain) << c.name;
        EXPECT_EQ(view::composed_pixel(screen, 10, 10), (*plain)[10 * 640 + 10]) << c.name;
    }
}

// A panel reaching past the screen's edge is shown as far as the screen goes.
TEST(ComposeTest, APanelPastTheEdgeIsClippedToTheScreen) {
    Planes planes;
    planes.set(639, 399, 7);
    const auto palette = own_palette();
    machine::DisplayHint hint;
    hint.panel_shown = true;
    hint.panel = {600, 380, 308, 84};
    const view::Screen screen = screen_of(planes, palette.data(), &hint);
    auto frame = std::make_unique<view::PictureFrame>();
    view::compose(screen, *frame);
    EXPECT_EQ((*frame)[399 * 640 + 639], 0xff888888u);
    EXPECT_EQ((*frame)[379 * 640 + 639], view::palette_colour(palette.data(), 0));
}

}  // namespace
