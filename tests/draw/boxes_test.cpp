/*
 * Draws spans and boxes as outlines, filled or rounded, and compares the pixels with pictures in
 * text, a hex digit per pixel and a dot for colour 0. What a colour of 16 or more means depends on
 * the function: draw_box() and the spans invert the pixels, while draw_box_ht() draws colour - 16
 * as a checkerboard. Inverting makes overlaps visible, since a pixel reached twice returns to its
 * old colour, and several tests build on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/boxes.h"
#include "draw_fixture.h"

namespace {

using Picture = std::vector<std::string>;

class BoxTest : public test::DrawTest {};

TEST_F(BoxTest, InvertedShapesDrawnTwiceLeaveThePictureAsItWas) {
    struct Case {
        const char* name;
        // A plain function pointer, so the shapes have to be lambdas that capture nothing.
        void (*draw)();
    };
    // The span with colour 200 shows that inverting is not tied to the value 16. An unknown shape
    // number must still draw something that a second call undoes.
    const Case cases[] = {
        {"hspan", [] { draw::hspan(3, 2, 21, 16); }},
        {"vspan", [] { draw::vspan(9, 1, 9, 200); }},
        {"outline", [] { draw::draw_box(2, 1, 19, 8, 16, draw::box_outline); }},
        {"outline, unknown shape", [] { draw::draw_box(2, 1, 19, 8, 16, 7); }},
        {"filled", [] { draw::draw_box(5, 2, 13, 6, 16, draw::box_filled); }},
        {"rounded", [] { draw::draw_box(1, 0, 22, 11, 16, draw::box_rounded); }},
    };
    const Picture before = rainbow(24, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_picture(0, 0, before);
        drawing(c.draw);
        // Without this check a function that draws nothing would pass, because the picture would
        // also be the same after the second call.
        EXPECT_NE(get_picture(0, 0, 24, 12), before);
        drawing(c.draw);
        EXPECT_EQ(get_picture(0, 0, 24, 12), before);
    }
}

// On black, one inversion gives f and a second gives black again, so a corner shared by a
// horizontal and a vertical span would show as a dot. The 2 by 2 box consists of corners alone and
// must be fully lit.
TEST_F(BoxTest, InvertedOutlineTouchesEveryBorderPixelOnce) {
    fill_screen(0);
    drawing([] { draw::draw_box(1, 1, 6, 4, 16, draw::box_outline); });
    drawing([] { draw::draw_box(9, 1, 2, 2, 16, draw::box_outline); });
    EXPECT_EQ(get_picture(0, 0, 12, 6), (Picture{
                                            "............",
                                            ".ffffff..ff.",
                                            ".f....f..ff.",
                                            ".f....f.....",
                                            ".ffffff.....",
                                            "............",
                                        }));
}

// These sizes follow from drawing full top and bottom spans and sides only for the rows between.
// At height 1 both spans flip the same row, 0 to 15 to 0. At width 1 and height 5 the ends flip
// once and stay lit, while rows 1 to 3 flip twice.
TEST_F(BoxTest, InvertedOutlinesOfOneRowOrColumnCancelThemselves) {
    fill_screen(0);
    // One row high: the top and bottom spans are the same pixels.
    drawing([] { draw::draw_box(1, 1, 5, 1, 16, draw::box_outline); });
    // One column wide: the two side columns cancel, the end pixels stay.
    drawing([] { draw::draw_box(8, 0, 1, 5, 16, draw::box_outline); });
    // One pixel: nothing.
    drawing([] { draw::draw_box(10, 2, 1, 1, 16, draw::box_outline); });
    EXPECT_EQ(get_picture(0, 0, 12, 5), (Picture{
                                            "........f...",
                                            "............",
                                            "............",
                                            "............",
                                            "........f...",
                                        }));
}

// Below 16 the colour simply replaces what was there. An outline leaves its inside alone, and
// colour 0 is painted like the others and is not treated as transparent.
TEST_F(BoxTest, SolidOutlineAndFilledBox) {
    fill_screen(1);
    drawing([] { draw::draw_box(0, 0, 5, 4, 14, draw::box_outline); });
    drawing([] { draw::draw_box(6, 1, 3, 2, 0, draw::box_filled); });
    EXPECT_EQ(get_picture(0, 0, 10, 4), (Picture{
                                            "eeeee11111",
                                            "e111e1...1",
                                            "e111e1...1",
                                            "eeeee11111",
                                        }));
}

// The rows are inset by 5, 3, 2, 1 and 1 pixels from the top, and the same in reverse at the
// bottom. Those ten rows use up the height, so no row reaches the full width of 14; the first has
// 14 - 2 * 5 = 4 pixels.
TEST_F(BoxTest, RoundedBoxOfHeightTenHasOnlyInsetRows) {
    fill_screen(0);
    drawing([] { draw::draw_box(0, 0, 14, 10, 6, draw::box_rounded); });
    EXPECT_EQ(get_picture(0, 0, 14, 10), (Picture{
                                             ".....6666.....",
                                             "...66666666...",
                                             "..6666666666..",
                                             ".666666666666.",
                                             ".666666666666.",
                                             ".666666666666.",
                                             ".666666666666.",
                                             "..6666666666..",
                                             "...66666666...",
                                             ".....6666.....",
                                         }));
}

// Height 12 leaves 12 - 10 = 2 full rows, 5 and 6, between the two sets of inset rows. The colour
// 3 is below 16, so the halftone function draws it solid.
TEST_F(BoxTest, RoundedBoxGrowsFullRowsInItsMiddle) {
    fill_screen(0);
    drawing([] { draw::draw_box_ht(0, 0, 12, 12, 3, draw::box_rounded); });
    const Picture picture = get_picture(0, 0, 12, 12);
    EXPECT_EQ(picture[4], ".3333333333.");
    EXPECT_EQ(picture[5], "333333333333");
    EXPECT_EQ(picture[6], "333333333333");
    EXPECT_EQ(picture[7], ".3333333333.");
    EXPECT_EQ(picture[11], ".....33.....");
}

// 16 + 9 gives a checkerboard of colour 9 and 31 one of colour 15. Both boxes use the pixels with
// x + y odd, and the pixels left out keep the background instead of being inverted.
TEST_F(BoxTest, HalftoneBoxesFillACheckerboard) {
    fill_screen(4);
    drawing([] { draw::draw_box_ht(1, 1, 6, 3, 16 + 9, draw::box_filled); });
    drawing([] { draw::draw_box_ht(8, 0, 4, 4, 31, draw::box_outline); });
    EXPECT_EQ(get_picture(0, 0, 12, 4), (Picture{
                                            "444444444f4f",
                                            "44949494f444",
                                            "49494944444f",
                                            "44949494f4f4",
                                        }));
}

}  // namespace
