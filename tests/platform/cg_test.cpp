#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/video.h"
#include "support/machine_fixture.h"

namespace {

// The glyph as 32 bytes of hex, the way the font file spells it.
std::string read_glyph_hex() {
    uint8_t glyph[32];
    platform::cg_read_glyph(glyph);
    std::string hex;
    for (uint8_t byte : glyph) {
        const char* digits = "0123456789ABCDEF";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// A narrow glyph of the font in the second byte of each row.
std::string in_right_bytes(const std::string& narrow_hex) {
    std::string hex;
    for (size_t row = 0; row < 16; ++row)
        hex += "00" + narrow_hex.substr(row * 2, 2);
    return hex;
}

const std::string blank(64, '0');

class CgTest : public test::MachineTest {};

TEST_F(CgTest, AKanjiReadsItsSixteenBySixteenGlyph) {
    platform::cg_select_double(0x24, 0x22);  // hiragana a, U+3042
    EXPECT_EQ(read_glyph_hex(), "00000100010001601F800200022003F806240A421282210222041C0800300000");
    EXPECT_EQ(platform::in_port(platform::port_cg_code_low), 0xff);  // write-only ports
}

// JIS rows/cells to their glyphs: a kanji of level 1 and of level 2, and the
// NEC rows (13 and the selected extensions of rows 89..92) that only the
// code page 932 table has, from an odd and an even row.
TEST_F(CgTest, KanjiAndNecRowsReadTheirGlyphs) {
    const struct {
        uint8_t first, second;
        const char* hex;
    } cases[] = {
        {0x30, 0x21, "00003FFE0220022002201FFC12241224122412241FFC0220022002207FFF0000"},  // U+4E9C
        {0x74, 0x26, "00003FBE222222222FA228BE28A02FA0222122213F9F00001224211241110000"},  // U+7199
        {0x2d, 0x21, "07C0183020084104430485028102810281028102410447C42008183007C00000"},  // U+2460
        {0x7c, 0x21, "08021402120220227F22082208227F2208224A222A0228020B021C02600E0000"},  // U+91D7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.first) << int(c.second));
        platform::cg_select_double(c.first, c.second);
        EXPECT_EQ(read_glyph_hex(), c.hex);
    }
}

TEST_F(CgTest, HalfWidthCharactersSitInTheSecondByteOfEachRow) {
    platform::cg_select_single(0xb1);  // half-width katakana a, U+FF71
    EXPECT_EQ(read_glyph_hex(), in_right_bytes("00007F01090A0A080808081010202000"));
    platform::cg_select_single(0x41);
    EXPECT_EQ(read_glyph_hex(), in_right_bytes("0000000018242442427E424242420000"));
    platform::cg_select_single(0x5c);  // the Roman set's yen sign, U+00A5
    EXPECT_EQ(read_glyph_hex(), in_right_bytes("00000000412214087F087F0808080000"));
}

TEST_F(CgTest, TheSelectionUsesTheHardwarePortsAndWindow) {
    platform::out_port(platform::port_cg_code_low, 0x22);
    platform::out_port(platform::port_cg_code_high, 0x04);
    EXPECT_EQ(platform::read_cg_window(6), 0x01);
    EXPECT_EQ(platform::read_cg_window(7), 0x60);
    EXPECT_EQ(platform::read_cg_window(32), 0x00);
}

TEST_F(CgTest, CodesOutsideTheFontGiveABlankGlyph) {
    platform::cg_select_double(0x29, 0x21);  // an unassigned row
    EXPECT_EQ(read_glyph_hex(), blank);
    platform::cg_select_single(0x80);
    EXPECT_EQ(read_glyph_hex(), blank);
}

TEST_F(CgTest, TheFontIsReadAtTheFirstGlyphRead) {
    platform::cg_select_double(0x24, 0x22);
    EXPECT_FALSE(pc98().cg_rom().font_loaded());
    platform::read_cg_window(0);
    EXPECT_TRUE(pc98().cg_rom().font_loaded());
}

// A font that cannot be read is named in one line at the first glyph read,
// and only then; the glyphs are blank.
TEST_F(CgTest, AMissingFontFileGivesBlankGlyphsAndIsNamedOnce) {
    const struct {
        const char* path;
        const char* searched;
        const char* line;
    } cases[] = {
        {"/nonexistent/unifont_jp.hex", "",
         "cannot read /nonexistent/unifont_jp.hex; its characters show blank\n"},
        {"", "/a/unifont or /b/unifont",
         "unifont_jp.hex (Debian package unifont) is in none of /a/unifont or /b/unifont; its "
         "characters show blank\n"},
    };
    for (const auto& c : cases) {
        machine::Config config = default_config();
        config.font_path = c.path;
        config.font_searched = c.searched;
        reboot(config);
        testing::internal::CaptureStderr();
        platform::cg_select_double(0x24, 0x22);
        EXPECT_EQ(read_glyph_hex(), blank);
        platform::cg_select_single('A');
        EXPECT_EQ(read_glyph_hex(), blank);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string(program_invocation_short_name) +
                      ": no font for the character generator: " + c.line);
    }
}

}  // namespace
