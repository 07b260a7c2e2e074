// The texts of a start of the program on a UTF-8 terminal: the same messages
// as the Shift-JIS bytes, shown in UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "shell/shell_fixture.h"

namespace {

// The console of a machine on a UTF-8 terminal shows the same texts in UTF-8.
class Utf8ConsoleTest : public shelltest::ShellTest {
  protected:
    void use_utf8_console() {
        machine::Config config = default_config();
        config.echo_console = true;
        config.utf8_console = true;
        reboot(config);
    }
};

TEST_F(Utf8ConsoleTest, ArgumentMessageInUtf8) {
    use_utf8_console();
    ::testing::internal::CaptureStderr();
    shelltest::ExitState exit = run_main({"x"});
    std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(shown, "なめらかちゃん un.004   By ZEP\n\nパラメータは要らないんですぅ。(;_;)\n");
}

TEST_F(Utf8ConsoleTest, BrokenChainMessageKeepsItsHalfWidthKatakanaInUtf8) {
    use_utf8_console();
    write_chain(0x2000, {{'M', 8, 0xffff}});
    ::testing::internal::CaptureStderr();
    shelltest::ExitState exit = run_main();
    std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(shown,
              "なめらかちゃん un.004   By ZEP\n\nﾒﾓﾘ･ｺﾝﾄﾛｰﾙ･ﾌﾞﾛｯｸが壊れてるようですぅ。(;_;)\n");
}

TEST_F(Utf8ConsoleTest, NoPaletteAndNoUndoMessagesInUtf8) {
    machine::Config config = default_config();
    config.echo_console = true;
    config.utf8_console = true;
    config.free_memory_bytes = 200000;
    reboot(config);
    ::testing::internal::CaptureStderr();
    shelltest::ExitState exit = run_main();
    std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(shown, "常駐パレットがないですぅ。(;_;)\nアンドゥのメモリが足らないですぅ。(;_;)\n");
}

}  // namespace
