/*
 * Draws bevel rings on a screen of one colour and compares the pixels read back with a picture in
 * text, one hex digit per pixel and a dot for colour 0. Each test fills the screen, draws inside
 * drawing() and then reads a rectangle with get_picture(). draw_bevel() makes a single ring, while
 * draw_bevels() makes as many as the depth setting says. That setting outlives a call, so the
 * tests that use draw_bevels() set it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/bevel.h"
#include "draw_fixture.h"

namespace {

using Picture = std::vector<std::string>;

class BevelTest : public test::DrawTest {};

// The colour 0 comes first in the call and goes to the bottom and right, 15 to the top and left.
// The top right and bottom left corners belong to the light sides, so the dark colour keeps just
// the bottom right one.
TEST_F(BevelTest, SquareRingGivesTheBottomRightColourOnlyOneCorner) {
    fill_screen(7);
    drawing([] { draw::draw_bevel(1, 1, 6, 5, 0, 15, 0); });
    EXPECT_EQ(get_picture(0, 0, 8, 7), (Picture{
                                           "77777777",
                                           "7ffffff7",
                                           "7f7777.7",
                                           "7f7777.7",
                                           "7f7777.7",
                                           "7f.....7",
                                           "77777777",
                                       }));
}

// The colour changes partway round two of the corners: at the top right between rows 2 and 3, at
// the bottom left between rows 8 and 9. The other two corners have one colour throughout.
TEST_F(BevelTest, RoundedRingFollowsTheRoundedBoxAndSplitsItsCorners) {
    fill_screen(7);
    drawing([] { draw::draw_bevel(0, 0, 14, 12, 0, 15, draw::bevel_rounded); });
    EXPECT_EQ(get_picture(0, 0, 14, 12), (Picture{
                                             "77777ffff77777",
                                             "777fff77fff777",
                                             "77ff777777ff77",
                                             "7ff77777777..7",
                                             "7f7777777777.7",
                                             "ff7777777777..",
                                             "ff7777777777..",
                                             "7f7777777777.7",
                                             "7ff77777777..7",
                                             "77..777777..77",
                                             "777...77...777",
                                             "77777....77777",
                                         }));
}

TEST_F(BevelTest, DepthTwoDrawsASecondRingOnePixelInside) {
    fill_screen(7);
    draw::set_bevel_depth(2);
    drawing([] { draw::draw_bevels(0, 0, 16, 16, 0, 15, 0); });
    // Row 1 is where the rings meet: the outer ring gives its first and last pixel, the inner
    // ring's top the fourteen between. Two rows above, twelve in the loop and two below make
    // sixteen.
    Picture expected = {"ffffffffffffffff", "fffffffffffffff."};
    for (int row = 2; row < 14; ++row)
        expected.push_back("ff777777777777..");
    expected.push_back("ff..............");
    expected.push_back("f...............");
    EXPECT_EQ(get_picture(0, 0, 16, 16), expected);
}

TEST_F(BevelTest, DepthZeroDrawsNothing) {
    fill_screen(7);
    draw::set_bevel_depth(0);
    drawing([] { draw::draw_bevels(0, 0, 16, 16, 0, 15, 0); });
    EXPECT_EQ(get_picture(0, 0, 16, 16), Picture(16, std::string(16, '7')));
}

// Colours from 16 up mean colour - 16 in a checkerboard, here 0 and 15. Only pixels with x + y odd
// are drawn, and the others keep the background 7, so the top left pixel stays untouched.
TEST_F(BevelTest, HalftoneColoursGiveCheckerboardRings) {
    fill_screen(7);
    drawing([] { draw::draw_bevel(0, 0, 6, 4, 16, 31, 0); });
    EXPECT_EQ(get_picture(0, 0, 6, 4), (Picture{
                                           "7f7f7f",
                                           "f77777",
                                           "77777.",
                                           "f7.7.7",
                                       }));
}

// The scheme is stored as 0 or 1 by sign: 5 becomes 1, but -1 becomes 0, so it is not a plain test
// for non-zero. The depth is stored as given until the reset returns it to 1.
TEST_F(BevelTest, SettingsStartAtOneRingAndTheSolidScheme) {
    EXPECT_EQ(draw::bevel_depth, 1);
    EXPECT_EQ(draw::dark_scheme, 0);
    draw::set_dark_scheme(5);
    EXPECT_EQ(draw::dark_scheme, 1);
    draw::set_dark_scheme(-1);
    EXPECT_EQ(draw::dark_scheme, 0);
    draw::set_bevel_depth(3);
    draw::reset_bevel_settings();
    EXPECT_EQ(draw::bevel_depth, 1);
}

}  // namespace
