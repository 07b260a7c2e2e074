// The frame-file path is built from the environment when the program starts.
#include <gtest/gtest.h>

#include <string>

#include "settings/frame_path.h"
#include "shell/shell_fixture.h"

namespace {

class FramePathStartTest : public shelltest::ShellTest {};

TEST_F(FramePathStartTest, MainBuildsThePathAtStart) {
    set_env("PSTTMP", "/var/tmp");
    set_env("ZEPFRM", "pic.frm");
    shelltest::ExitState exit = run_main();
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(std::string(settings::frame_path), "/var/tmp\\pic.frm");
}

}  // namespace
