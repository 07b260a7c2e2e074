// The fatal messages on the standard error stream, byte for byte in Shift-JIS.
#include <gtest/gtest.h>

#include <string>

#include "settings/fatal.h"
#include "settings/settings_fixture.h"

namespace {

using settingstest::sjis;

class FatalErrorTest : public settingstest::SettingsTest {};

// Each code through fatal_error itself: the banner with the version field as
// three digits and an empty line after it, then the message, then status 1
// (a fatal end is a failure, whatever a DOS program of its kind returned).
TEST_F(FatalErrorTest, EveryCodePrintsBannerThenItsMessage) {
    const char* messages[] = {
        "マウス・ドライバーが無いですぅ。(;_;)\n",
        "パラメータは要らないんですぅ。(;_;)\n",
        "メモリが足らないですぅ。(;_;)\n",
        "ﾒﾓﾘ･ｺﾝﾄﾛｰﾙ･ﾌﾞﾛｯｸが壊れてるようですぅ。(;_;)\n",
    };
    for (int16_t code = 0; code < 4; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        size_t earlier = captured_error().size();
        int status = -1;
        try {
            settings::fatal_error(code);
        } catch (const machine::ProgramExit& exit) {
            status = exit.status;
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(captured_error().substr(earlier),
                  sjis("なめらかちゃん un.004   By ZEP\n\n") + sjis(messages[code]));
    }
}

TEST_F(FatalErrorTest, BannerBytesAreExact) {
    // "なめらかちゃん" in Shift-JIS, then ASCII with three blanks before "By".
    const std::string expected =
        "\x82\xc8\x82\xdf\x82\xe7\x82\xa9\x82\xbf\x82\xe1\x82\xf1 un.004   By ZEP\n\n";
    try {
        settings::fatal_error(2);
    } catch (const machine::ProgramExit&) {
    }
    std::string error = captured_error();
    ASSERT_GE(error.size(), expected.size());
    EXPECT_EQ(error.substr(0, expected.size()), expected);
}

TEST_F(FatalErrorTest, BrokenChainMessageUsesHalfWidthKatakana) {
    try {
        settings::fatal_error(3);
    } catch (const machine::ProgramExit&) {
    }
    std::string error = captured_error();
    // After the banner: ﾒ ﾓ ﾘ ･ as single bytes, and "が" as the first double-byte character.
    std::string banner = sjis("なめらかちゃん un.004   By ZEP\n\n");
    ASSERT_GT(error.size(), banner.size() + 18);
    EXPECT_EQ(error.substr(banner.size(), 4), "\xd2\xd3\xd8\xa5");
    EXPECT_EQ(error.substr(banner.size() + 16, 2), "\x82\xaa");
}

}  // namespace
