// The masks a run reads from the planes: a pixel is of colour c exactly where
// its four plane bits are the bits of c.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "smooth/colour_masks.h"
#include "smooth/plane_mask.h"
#include "smooth/planes.h"

namespace {

using Rows = std::vector<std::string>;

// Every colour twice in row 0, and colours 3 and 9 at both ends of row 399,
// colour 0 everywhere else.
class ColourMaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string row_0 = "00112233445566778899aabbccddeeff";
        for (int x = 0; x < 32; ++x)
            put(x, 0, std::stoi(row_0.substr(static_cast<size_t>(x), 1), nullptr, 16));
        put(0, 399, 3);
        put(639, 399, 9);
    }
    void put(int x, int y, int colour) {
        for (int p = 0; p < 4; ++p) {
            uint8_t& byte = planes_[static_cast<size_t>(p * 32000 + smooth::mask_offset(x, y))];
            byte = static_cast<uint8_t>((colour >> p & 1) != 0 ? byte | smooth::mask_bit_of(x)
                                                               : byte & ~smooth::mask_bit_of(x));
        }
    }
    int colour_at(int x, int y) const {
        int colour = 0;
        for (int p = 0; p < 4; ++p) {
            if ((planes_[static_cast<size_t>(p * 32000 + smooth::mask_offset(x, y))] &
                 smooth::mask_bit_of(x)) != 0) {
                colour |= 1 << p;
            }
        }
        return colour;
    }
    smooth::Planes planes() { return smooth::Planes(planes_.data(), smooth::planes_bytes); }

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

    std::vector<uint8_t> planes_ = std::vector<uint8_t>(smooth::planes_bytes);
};

uint16_t colours(std::initializer_list<int> list) {
    uint16_t bits = 0;
    for (int c : list)
        bits = static_cast<uint16_t>(bits | 1 << c);
    return bits;
}

TEST_F(ColourMaskTest, TargetColoursAreCollectedOverTheWholeScreen) {
    std::vector<uint8_t> dest(32000, 0xa5);
    EXPECT_EQ(smooth::collect_target_colours(planes(), colours({3, 9, 0}), dest.data()), 3);
    // Colour 0 fills the rest of the screen as well.
    EXPECT_EQ(shown(dest.data()), (Rows{"##....##..........##............", "##"}));
    EXPECT_EQ(set_bits(dest.data()), 640 * 400 - 32 + 2 + 2 + 2);
}

TEST_F(ColourMaskTest, NoTargetColourGivesAnEmptyMask) {
    std::vector<uint8_t> dest(32000, 0xff);
    EXPECT_EQ(smooth::collect_target_colours(planes(), 0, dest.data()), 0);
    EXPECT_EQ(set_bits(dest.data()), 0);
}

TEST_F(ColourMaskTest, AllSixteenTargetsCoverEveryPixel) {
    std::vector<uint8_t> dest(32000, 0);
    EXPECT_EQ(smooth::collect_target_colours(planes(), 0xffff, dest.data()), 16);
    EXPECT_EQ(set_bits(dest.data()), 640 * 400);
}

// Row 0 has colour 1 at pixels 2 and 3 and colour 9 at 18 and 19; the
// selection holds pixels 0..3 of row 0 and the last pixel of row 399.
TEST_F(ColourMaskTest, SelectedTargetColoursAreThoseInsideTheSelection) {
    std::vector<uint8_t> sel(32000, 0);
    sel[0] = 0xf0;
    smooth::set_mask_pixel(sel.data(), 639, 399);
    std::vector<uint8_t> dest(32000, 0xa5);
    EXPECT_TRUE(
        smooth::collect_selected_colours(planes(), colours({1, 9}), sel.data(), dest.data()));
    EXPECT_EQ(shown(dest.data()), (Rows{"..##............................", ".#"}));
    EXPECT_EQ(set_bits(dest.data()), 3);

    // Colour 9 outside the selection only, and no target at all: nothing.
    sel[smooth::mask_offset(639, 399)] = 0;
    std::fill(dest.begin(), dest.end(), 0xa5);
    EXPECT_FALSE(smooth::collect_selected_colours(planes(), colours({9}), sel.data(), dest.data()));
    EXPECT_EQ(set_bits(dest.data()), 0);
    std::fill(dest.begin(), dest.end(), 0xa5);
    EXPECT_FALSE(smooth::collect_selected_colours(planes(), 0, sel.data(), dest.data()));
    EXPECT_EQ(set_bits(dest.data()), 0);
}

TEST_F(ColourMaskTest, ColourMaskHoldsExactlyThePixelsOfThatColour) {
    std::vector<uint8_t> dest(32000, 0xff);
    smooth::read_colour_mask(planes(), 9, dest.data());
    EXPECT_EQ(shown(dest.data()), (Rows{"..................##............", ".#"}));
    EXPECT_EQ(set_bits(dest.data()), 3);
}

// Every pixel of both masks changes to its own colour's cell of the row (only
// bits 0..3 of a cell count); the pixels outside either mask keep theirs.
// Painted: the odd pixels of row 0 but pixel 31, pixels 63 and 64 (colour 0,
// on either side of a word's end) and the corner of row 399 with colour 9.
TEST_F(ColourMaskTest, PaintMappedGivesEachPaintedPixelItsColoursCell) {
    std::vector<uint8_t> mask(32000, 0);
    std::vector<uint8_t> sel(32000, 0xff);
    for (int x = 1; x < 32; x += 2)
        smooth::set_mask_pixel(mask.data(), x, 0);
    for (int x : {63, 64})
        smooth::set_mask_pixel(mask.data(), x, 0);
    smooth::set_mask_pixel(mask.data(), 639, 399);
    sel[smooth::mask_offset(31, 0)] = static_cast<uint8_t>(~smooth::mask_bit_of(31));
    uint8_t row[16];
    for (int c = 0; c < 16; ++c)
        row[c] = static_cast<uint8_t>(0xf0 | ((c * 5 + 3) & 15));

    smooth::MaskWords all_words;
    all_words.add_all();
    smooth::paint_mapped(planes(), mask.data(), sel.data(), row, all_words);

    std::string row_0;
    for (int x = 0; x < 66; ++x)
        row_0 += "0123456789abcdef"[colour_at(x, 0)];
    EXPECT_EQ(row_0, "03182d32475c61768b90a5bacfd4e9ff0000000000000000000000000000000330");
    EXPECT_EQ(colour_at(0, 399), 3);
    EXPECT_EQ(colour_at(639, 399), (9 * 5 + 3) & 15);
}

// Only the words given are painted: pixel 1 of row 0 lies in word 0, the
// last pixel of row 399 in the last word, which is not given.
TEST_F(ColourMaskTest, PaintMappedPaintsTheWordsGivenOnly) {
    std::vector<uint8_t> mask(32000, 0);
    std::vector<uint8_t> sel(32000, 0xff);
    smooth::set_mask_pixel(mask.data(), 1, 0);
    smooth::set_mask_pixel(mask.data(), 639, 399);
    uint8_t row[16];
    for (int c = 0; c < 16; ++c)
        row[c] = static_cast<uint8_t>(15 - c);
    smooth::MaskWords words;
    words.add(0);

    smooth::paint_mapped(planes(), mask.data(), sel.data(), row, words);

    EXPECT_EQ(colour_at(0, 0), 0);
    EXPECT_EQ(colour_at(1, 0), 15);
    EXPECT_EQ(colour_at(639, 399), 9);
}

}  // namespace
