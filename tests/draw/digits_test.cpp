/*
 * Draws numbers as seven-segment digits and compares them with the glyph table or with pictures
 * built in the test. A digit's cell is 16 rows high, with its strokes in rows 3 to 12, and 8
 * pixels wide for each step of the scale. The tests clear the screen to black, draw inside
 * drawing(), and then check the rows around the strokes as well as the strokes, since stray pixels
 * would otherwise go unnoticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/digits.h"
#include "draw_fixture.h"

namespace {

using Picture = std::vector<std::string>;

// Rows 3 to 12 of an 8-pixel cell at scale 1, white on black.
const Picture digit_glyphs[10] = {
    {"..fff...", ".f...f..", ".f...f..", ".f...f..", "........", ".f...f..", ".f...f..", ".f...f..",
     ".f...f..", "..fff..."},
    {"........", ".....f..", ".....f..", ".....f..", "........", ".....f..", ".....f..", ".....f..",
     ".....f..", "........"},
    {"..fff...", ".....f..", ".....f..", ".....f..", "..fff...", ".f......", ".f......", ".f......",
     ".f......", "..fff..."},
    {"..fff...", ".....f..", ".....f..", ".....f..", "..fff...", ".....f..", ".....f..", ".....f..",
     ".....f..", "..fff..."},
    {"........", ".f...f..", ".f...f..", ".f...f..", "..fff...", ".....f..", ".....f..", ".....f..",
     ".....f..", "........"},
    {"..fff...", ".f......", ".f......", ".f......", "..fff...", ".....f..", ".....f..", ".....f..",
     ".....f..", "..fff..."},
    {"..fff...", ".f......", ".f......", ".f......", "..fff...", ".f...f..", ".f...f..", ".f...f..",
     ".f...f..", "..fff..."},
    {"..fff...", ".....f..", ".....f..", ".....f..", "........", ".....f..", ".....f..", ".....f..",
     ".....f..", "........"},
    {"..fff...", ".f...f..", ".f...f..", ".f...f..", "..fff...", ".f...f..", ".f...f..", ".f...f..",
     ".f...f..", "..fff..."},
    {"..fff...", ".f...f..", ".f...f..", ".f...f..", "..fff...", ".....f..", ".....f..", ".....f..",
     ".....f..", "........"},
};

class DigitsTest : public test::DrawTest {
  protected:
    // The cells of a number drawn at (x, y), checked against the glyphs, with
    // nothing above row y + 3 or below row y + 12.
    void expect_number(int x, int y, const std::string& digits) {
        // The string must not be empty and its cells are taken to be 8 pixels wide, so this check
        // fits scale 1 only.
        const int width = 8 * static_cast<int>(digits.size());
        EXPECT_EQ(get_picture(x, y, width, 3), Picture(3, std::string(width, '.')));
        EXPECT_EQ(get_picture(x, y + 13, width, 3), Picture(3, std::string(width, '.')));
        for (size_t i = 0; i < digits.size(); ++i) {
            // Each character serves as an index into the ten glyphs, so the string may hold only
            // '0' to '9'; another character would read outside the table.
            EXPECT_EQ(get_picture(x + 8 * static_cast<int>(i), y + 3, 8, 10),
                      digit_glyphs[digits[i] - '0'])
                << "cell " << i << " should show " << digits[i];
        }
    }
};

// Ten separate calls of one digit each, placed 8 pixels apart, must look the same as a single
// number. That ties the position of a digit to x alone.
TEST_F(DigitsTest, EveryDigitLightsItsSegments) {
    fill_screen(0);
    for (int16_t d = 0; d < 10; ++d) {
        drawing([&] { draw::draw_digits(static_cast<int16_t>(8 * d), 40, d, 1, 15, 1); });
    }
    expect_number(0, 40, "0123456789");
}

// The count fixes the number of cells whatever the value: 123 in two digits loses its hundreds and
// shows 23, 7 gains a zero, and 0 in three digits shows 000. 65535, the largest uint16_t, needs
// all five.
TEST_F(DigitsTest, CountTakesTheLowestDigitsWithLeadingZeros) {
    struct Case {
        uint16_t value;
        int16_t count;
        const char* shown;
    };
    const Case cases[] = {{7, 2, "07"}, {123, 2, "23"}, {65535, 5, "65535"}, {0, 3, "000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.count << " digits");
        fill_screen(0);
        drawing([&] { draw::draw_digits(16, 100, c.value, c.count, 15, 1); });
        expect_number(16, 100, c.shown);
        // The cell after the last digit has to stay black, which catches a digit too many.
        EXPECT_EQ(get_picture(16 + 8 * c.count, 100, 8, 16), Picture(16, "........"));
    }
}

// At scale 2 each digit is 16 pixels wide and its strokes are doubled sideways, but it still has
// ten rows. The 8 of 48 therefore starts at column 16.
TEST_F(DigitsTest, ScaleTwoDoublesOnlyTheWidth) {
    fill_screen(0);
    drawing([] { draw::draw_digits(0, 0, 48, 2, 15, 2); });
    // Built from the top down as 1 + 3 + 1 + 4 + 1 = 10 rows: a bar, the upper sides, the middle
    // bar, the lower sides and the last bar. The 4 below has the same layout with empty first and
    // last rows.
    Picture eight = {"....ffffff......"};
    for (int r = 0; r < 3; ++r)
        eight.push_back("..ff......ff....");
    eight.push_back("....ffffff......");
    for (int r = 0; r < 4; ++r)
        eight.push_back("..ff......ff....");
    eight.push_back("....ffffff......");
    Picture four = {"................"};
    for (int r = 0; r < 3; ++r)
        four.push_back("..ff......ff....");
    four.push_back("....ffffff......");
    for (int r = 0; r < 4; ++r)
        four.push_back("..........ff....");
    four.push_back("................");
    EXPECT_EQ(get_picture(0, 3, 16, 10), four);
    EXPECT_EQ(get_picture(16, 3, 16, 10), eight);
    EXPECT_EQ(get_picture(0, 0, 32, 3), Picture(3, std::string(32, '.')));
    EXPECT_EQ(get_picture(0, 13, 32, 3), Picture(3, std::string(32, '.')));
}

// Colour 31 is 15 in a checkerboard of the pixels with x + y odd. The stroke of the 1 is in column
// 5, so it shows in the even rows 4, 6, 8 and 10 and drops out in rows 5, 9 and 11.
TEST_F(DigitsTest, HalftoneColourDrawsCheckerboardDigits) {
    fill_screen(0);
    drawing([] { draw::draw_digits(0, 0, 1, 1, 31, 1); });
    EXPECT_EQ(get_picture(0, 3, 8, 10), (Picture{
                                            "........",
                                            ".....f..",
                                            "........",
                                            ".....f..",
                                            "........",
                                            ".....f..",
                                            "........",
                                            ".....f..",
                                            "........",
                                            "........",
                                        }));
}

}  // namespace
