#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/bevel.h"
#include "machine/clock.h"
#include "panel/label.h"
#include "panel/render.h"
#include "platform/video.h"
#include "render_fixture.h"

namespace {

using panel::Button;
using rendertest::button;
using rendertest::Picture;
using Glyph = std::array<uint8_t, 32>;

Glyph rom_glyph(bool wide, uint8_t first, uint8_t second = 0) {
    if (wide) {
        platform::cg_select_double(first, second);
    } else {
        platform::cg_select_single(first);
    }
    Glyph glyph;
    platform::cg_read_glyph(glyph.data());
    return glyph;
}

// One character of an expected label: its ROM glyph and its pixel column.
struct Placed {
    Glyph glyph;
    bool wide;
    int column;
};

class RenderLabelTest : public rendertest::RenderTest {
  protected:
    // A frameless label record on a black face at (x, y), white ink.
    void use_label(int16_t x, int16_t y, int16_t width, const char* text, uint16_t style = 0) {
        Button b = button(0, 0, width, 40, panel::kind_plain, panel::state_frameless);
        b.faceColour = 0;
        b.inkColour = 15;
        b.style = static_cast<uint16_t>(panel::style_text | style);
        b.image = reinterpret_cast<const uint8_t*>(text);
        use_panel({button(x, y, width, 40), b});
    }

    // The label as the ROM glyphs scaled pixel by pixel: `bw` columns and
    // `ds` rows per glyph pixel; a half-width glyph is the second byte of
    // each ROM row.
    static Picture expected(const std::vector<Placed>& chars, int width, int bw, int ds) {
        Picture rows(16 * ds, std::string(width, '.'));
        for (const Placed& c : chars) {
            const int pixels = c.wide ? 16 : 8;
            for (int r = 0; r < 16; ++r) {
                for (int k = 0; k < pixels; ++k) {
                    const int bit = c.wide ? k : 8 + k;
                    if (!(c.glyph[2 * r + bit / 8] & (0x80 >> (bit % 8)))) continue;
                    for (int dy = 0; dy < ds; ++dy) {
                        for (int dx = 0; dx < bw; ++dx)
                            rows[r * ds + dy][c.column + k * bw + dx] = 'f';
                    }
                }
            }
        }
        return rows;
    }
};

TEST_F(RenderLabelTest, ShiftJisBecomesJisInEightBitArithmetic) {
    struct Case {
        uint8_t hi, lo, first, second;
    };
    const Case cases[] = {
        {0x81, 0x40, 0x21, 0x21},  // the ideographic space, first of row 1
        {0x82, 0xa0, 0x24, 0x22},  // hiragana a: the second byte above 9Eh
        {0x88, 0x9f, 0x30, 0x21},  // first kanji of row 16
        {0x83, 0x7e, 0x25, 0x5f},  // just below the gap at 7Fh
        {0x83, 0x80, 0x25, 0x60},  // just above it
        {0x9f, 0xfc, 0x5e, 0x7e},  // last of the lower lead bytes
        {0xe0, 0x40, 0x5f, 0x21},  // first of the upper lead bytes
        {0xea, 0xa4, 0x74, 0x26},  // the last character of the set
        {0xf0, 0x40, 0xf0, 0x40},  // F0h and above pass through
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.hi) << " " << int(c.lo));
        const panel::JisCode jis = panel::shift_jis_to_jis(c.hi, c.lo);
        EXPECT_EQ(jis.first, c.first);
        EXPECT_EQ(jis.second, c.second);
    }
}

TEST_F(RenderLabelTest, MixedLabelPlacesEachCharacterAtItsByteIndex) {
    // Hiragana a (2 bytes), then A and B: B starts 3 bytes, 24 pixels, in.
    const char text[] =
        "\x82\xa0"
        "AB";
    const Glyph a_kana = rom_glyph(true, 0x24, 0x22);
    const Glyph a = rom_glyph(false, 'A');
    const Glyph b = rom_glyph(false, 'B');
    ASSERT_NE(a_kana, Glyph{}) << "the font gives no glyph";
    struct Case {
        const char* name;
        uint16_t style;
        int bw, ds;
    };
    const Case cases[] = {
        {"plain", 0, 1, 1},
        {"wide: B at 48", panel::style_wide, 2, 1},
        {"tall", panel::style_tall, 1, 2},
        {"wide and tall", panel::style_wide | panel::style_tall, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_screen(0);
        use_label(8, 20, 80, text, c.style);
        drawing([] { panel::draw_button(1); });
        // Inside the one-pixel bevel inset: the label starts at (9, 21).
        const int width = 32 * c.bw + 8;
        EXPECT_EQ(get_picture(9, 21, width, 16 * c.ds),
                  expected({{a_kana, true, 0}, {a, false, 16 * c.bw}, {b, false, 24 * c.bw}}, width,
                           c.bw, c.ds));
    }
}

TEST_F(RenderLabelTest, OnlyTheFirstEightyBytesAreDrawn) {
    draw::set_bevel_depth(0);
    const std::string eighty = std::string(79, 'A') + "B";
    const std::string hundred = eighty + std::string(20, 'C');
    fill_screen(0);
    use_label(0, 0, 640, hundred.c_str());
    drawing([] { panel::draw_button(1); });
    const Picture drawn = get_picture(0, 0, 640, 40);

    fill_screen(0);
    use_label(0, 0, 640, eighty.c_str());
    drawing([] { panel::draw_button(1); });
    EXPECT_EQ(drawn, get_picture(0, 0, 640, 40));
    // The eightieth character is there, in the last 8 columns of the screen.
    EXPECT_EQ(get_picture(632, 0, 8, 16), expected({{rom_glyph(false, 'B'), false, 0}}, 8, 1, 1));
}

TEST_F(RenderLabelTest, InkOfSixteenOrMoreInvertsTheGlyphPixels) {
    fill_screen(0);
    use_label(8, 20, 32, "H");
    panel::current_panel[1].faceColour = 5;
    panel::current_panel[1].inkColour = 16;
    drawing([] { panel::draw_button(1); });
    Picture want = expected({{rom_glyph(false, 'H'), false, 0}}, 8, 1, 1);
    for (std::string& row : want) {
        for (char& p : row)
            p = p == 'f' ? 'a' : '5';
    }
    EXPECT_EQ(get_picture(9, 21, 8, 16), want);
}

TEST_F(RenderLabelTest, EmptyLabelDrawsNothingButWaitsForARetrace) {
    fill_screen(0);
    use_label(8, 20, 32, "");
    drawing([] { panel::draw_button(1); });
    EXPECT_EQ(get_picture(8, 20, 32, 40), Picture(40, std::string(32, '.')));
    // The last status read was the first of a retrace.
    EXPECT_TRUE(pc98().gdc().retrace_edge());
}

TEST_F(RenderLabelTest, GlyphsAreCopiedOnlyInsideRetracesAndRefetchedAfterOne) {
    // On the virtual clock every status read is one tick, and ticks 56..63 of
    // each 64-tick frame are the retrace. The fetch waits for the retrace at
    // tick 56; reads 57..63 accept seven glyphs; the eighth copy is checked at
    // tick 64, after the retrace, so it is made again at the next retrace, and
    // so is the fifteenth. Fifteen characters end with the check one tick
    // after the third retrace began.
    ASSERT_EQ(pc98().gdc().clock().ticks(), 0u);
    const char text[] = "ABCDEFGHIJKLMNO";
    fill_screen(0);
    use_label(8, 20, 160, text);
    drawing([] { panel::draw_button(1); });
    constexpr uint64_t frame = machine::Clock::ticks_per_frame;
    constexpr uint64_t first_retrace = frame - machine::Clock::retrace_ticks;
    EXPECT_EQ(pc98().gdc().clock().ticks(), first_retrace + 2 * frame + 2);

    std::vector<Placed> chars;
    for (int i = 0; i < 15; ++i)
        chars.push_back({rom_glyph(false, text[i]), false, 8 * i});
    EXPECT_EQ(get_picture(9, 21, 120, 16), expected(chars, 120, 1, 1));
}

}  // namespace
