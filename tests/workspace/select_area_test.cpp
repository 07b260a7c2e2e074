// The selections set up without the mouse: the whole screen and a rectangle.
#include "workspace/select_area.h"

#include <gtest/gtest.h>

#include <vector>

#include "workspace/start_state.h"
#include "workspace/work_buffers.h"

namespace {

class SelectAreaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        workspace::reset_workspace_state();
        workspace::work.select_block = block_.data();
        workspace::work.shade_block = shade_.data();
        workspace::form_main_roles();
    }
    void TearDown() override { workspace::reset_workspace_state(); }
    std::vector<uint8_t> block_ = std::vector<uint8_t>(64000, 0x5a);
    std::vector<uint8_t> shade_ = std::vector<uint8_t>(64000);
};

TEST_F(SelectAreaTest, WholeScreenSetsEveryByteAndTheScreenBounds) {
    workspace::select_whole_screen();
    EXPECT_EQ(std::vector<uint8_t>(block_.begin(), block_.begin() + 32000),
              std::vector<uint8_t>(32000, 0xff));
    EXPECT_EQ(workspace::work.sel_left, 0);
    EXPECT_EQ(workspace::work.sel_top, 0);
    EXPECT_EQ(workspace::work.sel_right, 640);
    EXPECT_EQ(workspace::work.sel_bottom, 400);
    EXPECT_EQ(block_[32000], 0x5a) << "target_mask untouched";
}

TEST_F(SelectAreaTest, RectangleSetsExactlyItsPixels) {
    workspace::select_rectangle(5, 2, 13, 3);
    std::vector<uint8_t> expected(32000, 0);
    for (int y = 2; y < 5; ++y) {
        expected[y * 80 + 0] = 0x07;  // columns 5, 6, 7
        expected[y * 80 + 1] = 0xff;  // 8..15
        expected[y * 80 + 2] = 0xc0;  // 16, 17
    }
    EXPECT_EQ(std::vector<uint8_t>(block_.begin(), block_.begin() + 32000), expected);
    EXPECT_EQ(workspace::work.sel_left, 5);
    EXPECT_EQ(workspace::work.sel_top, 2);
    EXPECT_EQ(workspace::work.sel_right, 18);
    EXPECT_EQ(workspace::work.sel_bottom, 5);
}

TEST_F(SelectAreaTest, OnePixelRectangleInTheLastCorner) {
    workspace::select_rectangle(639, 399, 1, 1);
    std::vector<uint8_t> expected(32000, 0);
    expected[31999] = 0x01;
    EXPECT_EQ(std::vector<uint8_t>(block_.begin(), block_.begin() + 32000), expected);
    EXPECT_EQ(workspace::work.sel_right, 640);
    EXPECT_EQ(workspace::work.sel_bottom, 400);
}

}  // namespace
