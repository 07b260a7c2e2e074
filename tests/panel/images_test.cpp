#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "panel/images.h"
#include "panel/images_art.h"
#include "panel/program_panel.h"

namespace {

using panel::art::black;
using panel::art::white;

// The layer colours of a stream over a button of the given size, in order,
// as long as the stream ends where its layers say it does.
std::vector<int> layer_colours(const uint8_t* stream, int width, int height) {
    std::vector<int> colours;
    // One bit a pixel: a 64 by 16 image has 8 * 16 = 128 bytes in a layer, and the next colour
    // byte follows them.
    const int layer_bytes = width / 8 * height;
    // The limit of 8 layers stops the walk when a stream has no end byte where one is due.
    while (*stream < 16 && colours.size() < 8) {
        colours.push_back(*stream);
        stream += 1 + layer_bytes;
    }
    // No layer colour is -1, so a stream that ends in the wrong place cannot match an expected
    // list.
    if (*stream != 0x10) colours.push_back(-1);
    return colours;
}

// The first colour takes the 'o' pixels and the second the '#' pixels, with the leftmost pixel in
// the highest bit. "##oo..##" gives 0x30 to white and 0xc3 to black.
TEST(ImagesTest, LayerStreamBuilderWritesColourBytesBitmapsAndTheEndByte) {
    constexpr const char* art[] = {
        "o......#",
        "##oo..##",
    };
    constexpr auto stream = panel::art::layer_stream<8>({white, black}, art);
    const std::vector<uint8_t> bytes(stream.begin(), stream.end());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{15, 0x80, 0x30, 0, 0x01, 0xc3, 0x10}));

    constexpr const char* wide[] = {"#.......#......#"};
    constexpr auto two_bytes = panel::art::layer_stream<16>({black}, wide);
    EXPECT_EQ(std::vector<uint8_t>(two_bytes.begin(), two_bytes.end()),
              (std::vector<uint8_t>{0, 0x80, 0x81, 0x10}));
}

TEST(ImagesTest, EveryImageHasItsSizeAndLayerColours) {
    struct Case {
        int16_t record;
        int width;
        std::vector<int> colours;
    };
    const Case cases[] = {
        {1, 64, {0}},      {2, 16, {15, 0}}, {3, 16, {0}},  {4, 16, {0}},      {5, 16, {0}},
        {6, 16, {0}},      {7, 16, {0}},     {8, 16, {0}},  {9, 16, {15, 0}},  {10, 16, {15, 0}},
        {11, 16, {15, 0}}, {12, 16, {0}},    {13, 48, {0}}, {14, 16, {0, 15}}, {15, 16, {0}},
        {32, 16, {0}},     {49, 16, {0}},    {66, 16, {0}}, {83, 16, {0}},     {87, 16, {0}},
        {88, 16, {0}},     {89, 16, {0}},    {90, 16, {0}},
    };
    // Compares addresses, not contents, so two records that point at the same stream fail.
    std::set<const uint8_t*> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "record " << c.record);
        const uint8_t* image = panel::program_image(c.record);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(layer_colours(image, c.width, 16), c.colours);
        EXPECT_TRUE(seen.insert(image).second) << "shares its image with another record";
    }
}

// Together with the 23 records of the test above, these 5 and the four rows of 16 make up the
// whole table, 0 to 91.
TEST(ImagesTest, RecordsWithoutAnImageGetNone) {
    std::vector<int16_t> records = {0, 84, 85, 86, 91};
    for (int i = 0; i < 16; ++i) {
        for (int16_t row : {panel::palette_row, panel::shade_row_1, panel::shade_row_2,
                            panel::colour_radio_row}) {
            records.push_back(static_cast<int16_t>(row + i));
        }
    }
    for (int16_t record : records) {
        EXPECT_EQ(panel::program_image(record), nullptr) << "record " << record;
    }
}

TEST(ImagesTest, PresetImagesDifferOnlyInTheirNumberAtTheLowerLeft) {
    const uint8_t* first = panel::program_image(panel::preset_buttons);
    for (int16_t slot = 1; slot < 4; ++slot) {
        const uint8_t* other =
            panel::program_image(static_cast<int16_t>(panel::preset_buttons + slot));
        bool differs = false;
        for (int row = 0; row < 16; ++row) {
            const int at = 1 + 2 * row;  // the two bytes of the row in the single layer
            const uint16_t a = static_cast<uint16_t>(first[at] << 8 | first[at + 1]);
            const uint16_t b = static_cast<uint16_t>(other[at] << 8 | other[at + 1]);
            const uint16_t changed = a ^ b;
            // Collected over the 16 rows, because a single row may well be the same in two
            // numbers.
            differs = differs || changed != 0;
            // Only the first six columns of the lower half may change.
            EXPECT_EQ(changed & (row < 8 ? 0xffff : 0x03ff), 0)
                << "slot " << slot << " row " << row;
        }
        EXPECT_TRUE(differs) << "slot " << slot;
    }
}

TEST(ImagesTest, ResetAttachesTheImagesToTheProgramPanel) {
    panel::program_panel[panel::save_frame_button].image = nullptr;
    panel::reset_program_panel();
    for (int16_t record = 0; record < panel::program_panel_records; ++record) {
        EXPECT_EQ(panel::program_panel[record].image, panel::program_image(record))
            << "record " << record;
    }
}

}  // namespace
