#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "picture/mag_builder.h"
#include "picture/mag_file.h"
#include "picture/picture_kind.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

int hex_digit(char c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

picture::Picture decoded(const std::vector<uint8_t>& file, picture::MagComment* comment = nullptr) {
    picture::Picture p;
    picture::MagComment kept;
    std::string why;
    EXPECT_TRUE(picture::decode_mag(file.data(), file.size(), p, kept, why)) << why;
    if (comment) *comment = kept;
    return p;
}

picture::Picture picture_of(const std::function<int(int x, int y)>& colour_of) {
    picture::Picture p;
    for (int y = 0; y < picture::height; ++y) {
        for (int x = 0; x < picture::width; ++x)
            picture::set_pixel_of(p.planes.data(), x, y, colour_of(x, y));
    }
    for (size_t i = 0; i < p.palette.size(); ++i)
        p.palette[i] = static_cast<uint8_t>(i * 7 % 16);
    return p;
}

TEST(MagTest, AFileBuiltByHandDecodesToItsPixelsPaletteAndComment) {
    const test::MagBytes file = test::build_mag(test::hand_built_parts());
    picture::MagComment comment;
    const picture::Picture p = decoded(file.bytes, &comment);
    for (int y = 0; y < picture::height; ++y) {
        for (int x = 0; x < picture::width; ++x) {
            const int row = y - test::hand_top;
            const int column = x - test::hand_left;
            const bool inside = row >= 0 && row < 17 && column >= 0 && column < 24;
            const int expected = inside ? hex_digit(test::hand_pixel_rows[row][column]) : 0;
            ASSERT_EQ(picture::pixel_of(p.planes.data(), x, y), expected) << x << "," << y;
        }
    }
    const std::vector<uint8_t> palette_bytes = test::hand_palette_bytes();
    for (size_t i = 0; i < p.palette.size(); ++i)
        EXPECT_EQ(p.palette[i], palette_bytes[i] >> 4) << "palette byte " << i;
    EXPECT_EQ(comment.user_name, "\x83\x7d\x83\x4c user         ");
    EXPECT_EQ(comment.comment, "drawn by hand \x82\xa0");
}

TEST(MagTest, TheEncoderGivesBackTheHandBuiltPictureAndItsComment) {
    picture::MagComment comment;
    const picture::Picture p = decoded(test::build_mag(test::hand_built_parts()).bytes, &comment);
    const std::vector<uint8_t> encoded = picture::encode_mag(p, comment);
    picture::MagComment back_comment;
    const picture::Picture back = decoded(encoded, &back_comment);
    EXPECT_EQ(back.planes, p.planes);
    EXPECT_EQ(back.palette, p.palette);
    EXPECT_EQ(back_comment.user_name, comment.user_name);
    EXPECT_EQ(back_comment.comment, comment.comment);
}

// Bytes given as runs of (value, count).
std::vector<uint8_t> runs(std::initializer_list<std::pair<uint8_t, size_t>> list) {
    std::vector<uint8_t> bytes;
    for (const auto& [value, count] : list)
        bytes.insert(bytes.end(), count, value);
    return bytes;
}

struct EncodingCase {
    const char* name;
    std::function<int(int x, int y)> colour_of;
    std::vector<uint8_t> flag_a;
    std::vector<uint8_t> flag_b;
    std::vector<uint8_t> pixels;
};
void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.name;
}

// A line of the screen has 160 cells, 80 flag bytes and 10 bytes of flag A.
// Cells copy the first position that matches in the order 1, 4, 5, 6, 7, 9,
// 10, 2, 8, 11, 12, 13, 14, 3, 15, and never from outside the picture.
const EncodingCase encoding_cases[] = {
    // Line 0: one cell of data, then 1 to the left; below: 1 up in the first
    // cell, 1 to the left in the others, which line 1 only has to change once.
    {"flat",
     [](int, int) { return 5; },
     runs({{0xff, 10}, {0x80, 1}, {0x00, 9}, {0x00, 3980}}),
     runs({{0x01, 1}, {0x11, 79}, {0x40, 1}}),
     {0x55, 0x55}},
    // The same, though outside the picture reads as colour 0 to a decoder.
    {"blank",
     [](int, int) { return 0; },
     runs({{0xff, 10}, {0x80, 1}, {0x00, 9}, {0x00, 3980}}),
     runs({{0x01, 1}, {0x11, 79}, {0x40, 1}}),
     {0x00, 0x00}},
    // Columns of two cells: 2 to the left on line 0, then 1 up before 2 to the
    // left everywhere.
    {"stripes",
     [](int x, int) { return x / 4 % 2 ? 9 : 3; },
     runs({{0x7f, 1}, {0xff, 9}, {0xff, 10}, {0x00, 3980}}),
     runs({{0x22, 79}, {0x44, 1}, {0x66, 79}}),
     {0x33, 0x33, 0x99, 0x99}},
    // Diagonals: 1 left 1 up before 2 to the left; the first cell of line 1
    // has no match inside the picture, from line 2 on it has 2 up.
    {"diagonals",
     [](int x, int y) { return (x / 4 + y) % 2 ? 9 : 3; },
     runs({{0x7f, 1}, {0xff, 9}, {0xff, 10}, {0x80, 1}, {0x00, 9}, {0x00, 3970}}),
     runs({{0x22, 79}, {0x05, 1}, {0x77, 79}, {0x60, 1}}),
     {0x33, 0x33, 0x99, 0x99, 0x99, 0x99}},
};

class MagEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(MagEncoding, TheWholeFileIsTheExpectedBytes) {
    const EncodingCase& c = GetParam();
    const picture::Picture p = picture_of(c.colour_of);
    test::MagParts parts;
    parts.user_name = "user name 18 bytes";
    parts.comment = "a comment";
    parts.palette.clear();
    for (const uint8_t level : p.palette)
        parts.palette.push_back(static_cast<uint8_t>(level * 17));
    parts.flag_a = c.flag_a;
    parts.flag_b = c.flag_b;
    parts.pixels = c.pixels;
    EXPECT_EQ(picture::encode_mag(p, {"user name 18 bytes", "a comment"}),
              test::build_mag(parts).bytes);
}

INSTANTIATE_TEST_SUITE_P(Pictures, MagEncoding, ::testing::ValuesIn(encoding_cases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(MagTest, PicturesComeBackWholeThroughTheEncoder) {
    std::mt19937 random(7);
    const std::function<int(int, int)> pictures[] = {
        [&](int, int) { return static_cast<int>(random() % 16); },
        [&](int, int) { return static_cast<int>(random() % 2); },
        [](int x, int y) { return (x * x + y * 3) / 7 % 16; },
    };
    for (const auto& colour_of : pictures) {
        const picture::Picture p = picture_of(colour_of);
        const picture::Picture back = decoded(picture::encode_mag(p, {}));
        EXPECT_EQ(back.planes, p.planes);
        EXPECT_EQ(back.palette, p.palette);
    }
}

TEST(MagTest, AUserNameIsPaddedToItsFieldAndNothingEndsTheBlockEarly) {
    const std::vector<uint8_t> file = picture::encode_mag({}, {"me", "one\x1atwo"});
    const std::string block(file.begin(), file.begin() + 34);
    EXPECT_EQ(block, std::string("MAKI02  PC98me                one\x1a", 34));
    picture::MagComment comment;
    decoded(file, &comment);
    EXPECT_EQ(comment.user_name, "me                ");
    EXPECT_EQ(comment.comment, "one");
}

using MagFileTest = test::ScratchDirectoryTest;

TEST_F(MagFileTest, AFileIsReplacedWholeAndReadBack) {
    const picture::Picture p = picture_of([](int x, int y) { return (x ^ y) % 16; });
    std::ofstream(path("pic.MAG")) << "old";
    std::string error;
    ASSERT_TRUE(picture::write_mag(path("pic.MAG"), p, {"u", "c"}, error)) << error;
    EXPECT_EQ(listing(), std::vector<std::string>{"pic.MAG"});
    picture::Picture back;
    picture::MagComment comment;
    ASSERT_TRUE(picture::read_mag(path("pic.MAG"), back, comment, error)) << error;
    EXPECT_EQ(back.planes, p.planes);
    EXPECT_EQ(back.palette, p.palette);
    EXPECT_EQ(comment.comment, "c");
}

TEST_F(MagFileTest, ReadErrorsNameTheFile) {
    picture::Picture p;
    picture::MagComment comment;
    std::string error;
    EXPECT_FALSE(picture::read_mag(path("none.mag"), p, comment, error));
    EXPECT_EQ(error, path("none.mag") + ": No such file or directory");
    std::ofstream(path("text.mag")) << "MAKI02  PC98 but nothing more";
    EXPECT_FALSE(picture::read_mag(path("text.mag"), p, comment, error));
    EXPECT_EQ(error, path("text.mag") + ": ends inside its comment block (no 1Ah ends it)");
    fs::resize_file(path("text.mag"), (1 << 24) + 1);
    EXPECT_FALSE(picture::read_mag(path("text.mag"), p, comment, error));
    EXPECT_EQ(error,
              path("text.mag") +
                  ": larger than any MAG picture of the screen's size (over 16777216 bytes)");
}

TEST_F(MagFileTest, APictureKindComesFromTheFirstBytesThenTheEnding) {
    using picture::PictureKind;
    const std::string png_start("\x89PNG\r\n\x1a\n", 8);
    const struct {
        const char* name;
        std::string contents;
        PictureKind kind;
    } files[] = {
        {"png.frm", png_start + "rest", PictureKind::png},
        {"mag.frm", "MAKI02  PC98", PictureKind::mag},
        {"mag.png", "MAKI02  PC98", PictureKind::mag},
        {"png.mag", png_start, PictureKind::png},
        {"text.MAG", "some text", PictureKind::mag},
        {"text.png", "some text", PictureKind::png},
        {"text.frm", "some text", PictureKind::frame},
        {"short.frm", "MAKI02 ", PictureKind::frame},
    };
    for (const auto& file : files) {
        std::ofstream(path(file.name), std::ios::binary) << file.contents;
        EXPECT_EQ(picture::picture_kind(path(file.name)), file.kind) << file.name;
    }
    EXPECT_EQ(picture::picture_kind(path("missing.mag")), PictureKind::mag);
    EXPECT_EQ(picture::picture_kind(path("missing.frm")), PictureKind::frame);
}

TEST(MagTest, MagPathsAreKnownByTheirEnding) {
    EXPECT_TRUE(picture::is_mag_path("a.mag"));
    EXPECT_TRUE(picture::is_mag_path("/x/PIC.MAG"));
    EXPECT_TRUE(picture::is_mag_path("b.Mag"));
    EXPECT_FALSE(picture::is_mag_path("mag"));
    EXPECT_FALSE(picture::is_mag_path("a.mag.png"));
    EXPECT_FALSE(picture::is_mag_path("a.mak"));
}

}  // namespace
