// The texts of a start of the program on a UTF-8 terminal: the same messages
// as the Shift-JIS bytes, shown in UTF-8, each followed by its English line
// where the language is not Japanese.
#include <gtest/gtest.h>

#include <string>

#include "shell/shell_fixture.h"

namespace {

const std::string utf8_banner = "なめらかちゃん un.004   By ZEP\n\n";

// The console of a machine on a UTF-8 terminal shows the same texts in UTF-8.
class Utf8ConsoleTest : public shelltest::ShellTest {
  protected:
    void use_utf8_console(bool english, uint32_t free_memory = 560000) {
        machine::Config config = default_config();
        config.echo_console = true;
        config.shift_jis_console = false;
        config.english_lines = english;
        config.free_memory_bytes = free_memory;
        reboot(config);
    }
};

// Every message of a start, in Japanese alone and with its English line.
TEST_F(Utf8ConsoleTest, EveryMessageInUtf8AndInEnglishAfterIt) {
    struct Case {
        const char* name;
        bool english;
        uint32_t free_memory;
        bool broken_chain;
        std::vector<std::string> arguments;
        int status;
        std::string shown;
    };
    const Case cases[] = {
        {"argument",
         false,
         560000,
         false,
         {"x"},
         1,
         utf8_banner + "パラメータは要らないんですぅ。(;_;)\n"},
        {"argument, English",
         true,
         560000,
         false,
         {"x"},
         1,
         utf8_banner + "パラメータは要らないんですぅ。(;_;)\nNo parameters are needed. (;_;)\n"},
        {"broken chain",
         false,
         560000,
         true,
         {},
         1,
         utf8_banner + "ﾒﾓﾘ･ｺﾝﾄﾛｰﾙ･ﾌﾞﾛｯｸが壊れてるようですぅ。(;_;)\n"},
        {"broken chain, English",
         true,
         560000,
         true,
         {},
         1,
         utf8_banner +
             "ﾒﾓﾘ･ｺﾝﾄﾛｰﾙ･ﾌﾞﾛｯｸが壊れてるようですぅ。(;_;)\nThe memory control blocks seem to be "
             "broken. (;_;)\n"},
        {"no memory, English",
         true,
         100000,
         false,
         {},
         1,
         "常駐パレットがないですぅ。(;_;)\nThere is no resident palette. (;_;)\n" + utf8_banner +
             "メモリが足らないですぅ。(;_;)\nThere is not enough memory. (;_;)\n"},
        {"no palette, no undo",
         false,
         200000,
         false,
         {},
         0,
         "常駐パレットがないですぅ。(;_;)\nアンドゥのメモリが足らないですぅ。(;_;)\n"},
        {"no palette, no undo, English",
         true,
         200000,
         false,
         {},
         0,
         "常駐パレットがないですぅ。(;_;)\nThere is no resident palette. (;_;)\n"
         "アンドゥのメモリが足らないですぅ。(;_;)\nThere is not enough memory for undo. (;_;)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_utf8_console(c.english, c.free_memory);
        if (c.broken_chain) write_chain(0x2000, {{'M', 8, 0xffff}});
        ::testing::internal::CaptureStderr();
        shelltest::ExitState exit = run_main(c.arguments);
        std::string shown = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(exit.status, c.status);
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
