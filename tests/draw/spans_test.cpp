/*
 * Draws horizontal and vertical spans, solid, inverting and halftone, on a fresh machine and
 * compares the result with pixels worked out by hand. Each test paints a known background, runs
 * its spans through drawing(), which also fails if the charger stays on, and reads back plane
 * bytes or a text picture. Colours from 16 up select inversion in the solid spans and a
 * checkerboard in the halftone ones.
 */
#include <gtest/gtest.h>

#include <array>

#include "draw/spans.h"
#include "draw_fixture.h"

namespace {

using Bytes = std::array<uint8_t, 4>;

class SpanTest : public test::DrawTest {};

TEST_F(SpanTest, HorizontalSpanMasksItsEndBytesAndFillsTheBytesBetween) {
    struct Case {
        int16_t x, length;
        std::array<uint8_t, 4> row;  // bytes 0..3 of the row
    };
    // Bit 7 is the leftmost pixel of a byte. Start 6 with length 12 covers pixels 6 to 17: the
    // last two bits of byte 0 (0x03), all of byte 1 and the first two bits of byte 2 (0xc0).
    const Case cases[] = {
        {3, 2, {0x18, 0x00, 0x00, 0x00}},   // inside one byte
        {6, 12, {0x03, 0xff, 0xc0, 0x00}},  // two partial ends around a full byte
        {0, 8, {0xff, 0x00, 0x00, 0x00}},   // exactly one byte
        {7, 2, {0x01, 0x80, 0x00, 0x00}},   // across a byte edge
        {8, 1, {0x00, 0x80, 0x00, 0x00}},  {1, 30, {0x7f, 0xff, 0xff, 0xfe}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " length " << c.length);
        // Clears the previous case's span, which lies on the same row and would otherwise show up
        // in the bytes expected to be zero.
        fill_screen(0);
        drawing([&] { draw::hspan(c.x, 5, c.length, 9); });  // planes B and I
        for (int b = 0; b < 4; ++b) {
            const uint8_t m = c.row[b];
            EXPECT_EQ(bytes_at(5 * 80 + b), (Bytes{m, 0, 0, m})) << "byte " << b;
            // The rows above and below must stay empty, so a span that spills over or lands on the
            // wrong row fails.
            EXPECT_EQ(bytes_at(4 * 80 + b), (Bytes{0, 0, 0, 0}));
            EXPECT_EQ(bytes_at(6 * 80 + b), (Bytes{0, 0, 0, 0}));
        }
    }
}

TEST_F(SpanTest, SolidSpansRepaintOnlyTheirPixels) {
    put_picture(0, 0, rainbow(20, 3));
    drawing([] { draw::hspan(3, 1, 10, 6); });
    drawing([] { draw::vspan(17, 0, 3, 0); });
    EXPECT_EQ(get_picture(0, 0, 20, 3), (std::vector<std::string>{
                                            ".123456789abcdef..23",
                                            "1236666666666ef.1.34",
                                            "23456789abcdef.12.45",
                                        }));
}

// The background holds no colour above 10, so a stray pixel of colour 15 within these rows would
// show.
TEST_F(SpanTest, VerticalSpanOfNoRowsDrawsNothing) {
    put_picture(0, 0, rainbow(8, 4));
    drawing([] { draw::vspan(2, 0, 0, 15); });
    drawing([] { draw::vspan(3, 0, -2, 15); });
    drawing([] { draw::vspan_ht(4, 0, 0, 15); });
    EXPECT_EQ(get_picture(0, 0, 8, 4), rainbow(8, 4));
}

// The complement is 15 minus the colour: at column 5 of row 1, colour 6 becomes 9.
TEST_F(SpanTest, InvertingSpansTurnEachColourIntoItsComplement) {
    put_picture(0, 0, rainbow(16, 2));
    drawing([] { draw::hspan(0, 0, 16, 16); });
    drawing([] { draw::vspan(5, 1, 1, 23); });  // 23 inverts too: only >= 16 counts
    EXPECT_EQ(get_picture(0, 0, 16, 2), (std::vector<std::string>{
                                            "fedcba987654321.",
                                            "123459789abcdef.",
                                        }));
}

TEST_F(SpanTest, HalftoneSpansPaintThePixelsWhoseCoordinatesAddUpOdd) {
    fill_screen(1);
    drawing([] { draw::hspan_ht(2, 10, 12, 16 + 12); });  // even row: odd columns
    drawing([] { draw::hspan_ht(2, 11, 12, 16 + 12); });  // odd row: even columns
    drawing([] { draw::vspan_ht(0, 10, 4, 23); });        // 23 paints in colour 7
    drawing([] { draw::vspan_ht(1, 10, 4, 5); });         // below 16: every pixel
    drawing([] { draw::hspan_ht(2, 12, 12, 14); });
    EXPECT_EQ(get_picture(0, 10, 16, 4), (std::vector<std::string>{
                                             "151c1c1c1c1c1c11",
                                             "75c1c1c1c1c1c111",
                                             "15eeeeeeeeeeee11",
                                             "7511111111111111",
                                         }));
}

TEST_F(SpanTest, HalftoneCheckerboardIsFixedToTheScreenNotToTheSpan) {
    fill_screen(0);
    // Pixels 3 to 7 start on a painted column, while the next span starts at 8, an unpainted one.
    // A pattern counted from each span's own start would put 7 and 8 side by side.
    drawing([] { draw::hspan_ht(3, 4, 5, 31); });
    drawing([] { draw::hspan_ht(8, 4, 5, 31); });
    drawing([] { draw::hspan_ht(4, 5, 8, 31); });
    // Two spans side by side mesh into one checkerboard.
    EXPECT_EQ(get_picture(0, 4, 14, 2), (std::vector<std::string>{
                                            "...f.f.f.f.f..",
                                            "....f.f.f.f...",
                                        }));
}

}  // namespace
