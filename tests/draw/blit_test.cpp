/*
 * Copies small bitmaps to the screen and compares the result with pictures in text, a hex digit
 * per pixel and a dot for colour 0. The target is a byte offset, 80 bytes to a row, plus a shift
 * in pixels within that byte; widths count bytes. A mono bitmap changes only the pixels of its set
 * bits, whereas a colour bitmap writes its whole rectangle.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "draw/blit.h"
#include "draw_fixture.h"

namespace {

using Picture = std::vector<std::string>;

class BlitTest : public test::DrawTest {};

TEST_F(BlitTest, MonoBitmapAtShiftThreeSpreadsEachByteOverTwoScreenBytes) {
    fill_screen(5);
    const uint8_t bitmap[] = {0xff, 0x00, 0x81, 0x3c};
    // Offset 10 * 80 + 1 with shift 3 is row 10, column 8 + 3 = 11. The picture is read from (8,
    // 9), so the bitmap begins at its column 3, one row down.
    drawing([&] { draw::blit_mono(10 * 80 + 1, 3, 2, 2, bitmap, 12); });
    EXPECT_EQ(get_picture(8, 9, 20, 4), (Picture{
                                            "55555555555555555555",
                                            "555cccccccc555555555",
                                            "555c555555c55cccc555",
                                            "55555555555555555555",
                                        }));
}

// Each set bit turns colour c into 15 - c and clear bits change nothing: 0 to 3 become f to c, 8
// becomes 7, and 15 becomes 0.
TEST_F(BlitTest, MonoBitmapInvertsWithAColourOfSixteenOrMore) {
    put_picture(0, 0, rainbow(16, 1));
    const uint8_t bitmap[] = {0xf0, 0x81};
    drawing([&] { draw::blit_mono(0, 0, 2, 1, bitmap, 16); });
    EXPECT_EQ(get_picture(0, 0, 16, 1), Picture{"fedc456779abcde."});
}

TEST_F(BlitTest, ColourBitmapOfZerosPaintsTheWholeRectangleBlack) {
    fill_screen(15);
    const uint8_t zeros[4 * 2 * 3] = {};
    drawing([&] { draw::blit_colour(80 + 0, 3, 2, 3, zeros); });
    EXPECT_EQ(get_picture(0, 0, 24, 5), (Picture{
                                            "ffffffffffffffffffffffff",
                                            "fff................fffff",
                                            "fff................fffff",
                                            "fff................fffff",
                                            "ffffffffffffffffffffffff",
                                        }));
}

// The planes weigh 1, 2, 4 and 8 in the order stored. The first pixel has its B, R and G bits set,
// giving 1 + 2 + 4 = 7; the eighth has only I, giving 8.
TEST_F(BlitTest, ColourBitmapTakesEachPixelFromItsFourPlaneBits) {
    fill_screen(9);
    // Planes B, R, G, I, each one byte per row and two rows.
    const uint8_t bitmap[] = {0xf0, 0x0f, 0xcc, 0x33, 0xaa, 0x55, 0x01, 0x80};
    drawing([&] { draw::blit_colour(2 * 80, 5, 1, 2, bitmap); });
    EXPECT_EQ(get_picture(0, 1, 16, 4), (Picture{
                                            "9999999999999999",
                                            "9999973516248999",
                                            "9999984261537999",
                                            "9999999999999999",
                                        }));
}

}  // namespace
