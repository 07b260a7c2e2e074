// The masks a run reads through the charger's compare-read, and the charger
// left off afterwards whatever state it was in before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/options.h"
#include "platform/video.h"
#include "smooth/colour_masks.h"
#include "smooth/plane_mask.h"
#include "smooth/run_fixture.h"
#include "workspace/work_buffers.h"

namespace {

using Rows = std::vector<std::string>;

// Every colour twice in row 0, and colours 3 and 9 at both ends of row 399.
class ColourMaskTest : public test::RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        put_picture(0, 0, {"00112233445566778899aabbccddeeff"});
        put_picture(0, 399, {"3"});
        put_picture(639, 399, {"9"});
    }
    // The mask as rows of '#' and '.', over row 0's first 32 pixels and the
    // corners of row 399.
    static Rows shown(const uint8_t* mask) {
        std::string top;
        for (int x = 0; x < 32; ++x)
            top += smooth::mask_pixel(mask, x, 0) ? '#' : '.';
        std::string corners;
        corners += smooth::mask_pixel(mask, 0, 399) ? '#' : '.';
        corners += smooth::mask_pixel(mask, 639, 399) ? '#' : '.';
        return {top, corners};
    }
    static int set_bits(const uint8_t* mask) {
        int count = 0;
        for (int k = 0; k < 32000; ++k)
            count += __builtin_popcount(mask[k]);
        return count;
    }
};

TEST_F(ColourMaskTest, TargetColoursAreCollectedOverTheWholeScreen) {
    set_targets({3, 9, 0});
    std::vector<uint8_t> dest(32000, 0xa5);
    EXPECT_EQ(smooth::collect_target_colours(dest.data()), 3);
    // Colour 0 fills the rest of the screen as well.
    EXPECT_EQ(shown(dest.data()), (Rows{"##....##..........##............", "##"}));
    EXPECT_EQ(set_bits(dest.data()), 640 * 400 - 32 + 2 + 2 + 2);
    EXPECT_EQ(grcg_mode(), 0);
}

TEST_F(ColourMaskTest, NoTargetColourGivesAnEmptyMaskAndTheChargerOff) {
    set_targets({});
    platform::grcg_set(5);  // left on by someone: the collection still turns it off
    ASSERT_NE(grcg_mode(), 0);
    std::vector<uint8_t> dest(32000, 0xff);
    EXPECT_EQ(smooth::collect_target_colours(dest.data()), 0);
    EXPECT_EQ(set_bits(dest.data()), 0);
    EXPECT_EQ(grcg_mode(), 0);
}

TEST_F(ColourMaskTest, AllSixteenTargetsCoverEveryPixel) {
    set_targets({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    std::vector<uint8_t> dest(32000, 0);
    EXPECT_EQ(smooth::collect_target_colours(dest.data()), 16);
    EXPECT_EQ(set_bits(dest.data()), 640 * 400);
}

TEST_F(ColourMaskTest, ColourMaskHoldsExactlyThePixelsOfThatColour) {
    std::vector<uint8_t> dest(32000, 0xff);
    smooth::read_colour_mask(dest.data(), 9);
    EXPECT_EQ(shown(dest.data()), (Rows{"..................##............", ".#"}));
    EXPECT_EQ(set_bits(dest.data()), 3);
    EXPECT_EQ(grcg_mode(), 0);
}

}  // namespace
