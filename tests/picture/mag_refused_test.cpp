#include <gtest/gtest.h>

#include <functional>

#include "picture/mag_builder.h"
#include "picture/mag_file.h"

namespace {

// The hand-built file: its sections start at these offsets from the header
// (flag A 7 bytes, flag B 14, pixel data 168), and it ends 269 bytes after
// it, 316 bytes from the file's start.
constexpr uint32_t flag_a_at = 80;
constexpr uint32_t flag_b_at = 87;
constexpr uint32_t pixels_at = 101;
constexpr uint32_t flag_b_size = 14;
constexpr uint32_t pixels_size = 168;

struct Damage {
    const char* name;
    std::function<void(test::MagBytes&)> apply;
    const char* why;
};
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

void cut_at_header(test::MagBytes& file, size_t from_header) {
    file.bytes.resize(file.header_at + from_header);
}

void set_field(test::MagBytes& file, size_t field, uint32_t value) {
    file.set_double_word(field, value);
}

const Damage damages[] = {
    {"signature", [](test::MagBytes& f) { f.bytes[5] = '1'; },
     "not a MAG file (it does not begin with \"MAKI02  \")"},
    {"cut_in_signature", [](test::MagBytes& f) { f.bytes.resize(7); },
     "not a MAG file (it does not begin with \"MAKI02  \")"},
    {"cut_in_comment_block", [](test::MagBytes& f) { f.bytes.resize(40); },
     "ends inside its comment block (no 1Ah ends it)"},
    {"cut_in_header", [](test::MagBytes& f) { cut_at_header(f, 31); }, "ends inside its header"},
    {"cut_in_palette", [](test::MagBytes& f) { cut_at_header(f, 32 + 47); },
     "ends inside its palette"},
    {"cut_in_flag_a", [](test::MagBytes& f) { cut_at_header(f, flag_a_at + 6); },
     "flag A runs past the end of the file (7 bytes at offset 80 from the header, in a file "
     "of 133)"},
    {"cut_in_flag_b", [](test::MagBytes& f) { cut_at_header(f, flag_b_at + 13); },
     "flag B runs past the end of the file (14 bytes at offset 87 from the header, in a file "
     "of 147)"},
    {"cut_in_pixel_data", [](test::MagBytes& f) { cut_at_header(f, pixels_at + 167); },
     "the pixel data runs past the end of the file (168 bytes at offset 101 from the header, "
     "in a file of 315)"},
    {"flag_a_offset_past_the_end", [](test::MagBytes& f) { set_field(f, 12, 0xffffffff); },
     "flag A runs past the end of the file (7 bytes at offset 4294967295 from the header, in a "
     "file of 316)"},
    {"flag_b_offset_past_the_end", [](test::MagBytes& f) { set_field(f, 16, 256); },
     "flag B runs past the end of the file (14 bytes at offset 256 from the header, in a file "
     "of 316)"},
    {"flag_b_size_past_the_end", [](test::MagBytes& f) { set_field(f, 20, 0xffffffff); },
     "flag B runs past the end of the file (4294967295 bytes at offset 87 from the header, in a "
     "file of 316)"},
    {"pixel_offset_past_the_end", [](test::MagBytes& f) { set_field(f, 24, pixels_at + 1); },
     "the pixel data runs past the end of the file (168 bytes at offset 102 from the header, in "
     "a file of 316)"},
    {"pixel_size_past_the_end", [](test::MagBytes& f) { set_field(f, 28, pixels_size + 2); },
     "the pixel data runs past the end of the file (170 bytes at offset 101 from the header, in "
     "a file of 316)"},
    {"flag_b_shorter_than_flag_a_asks_for",
     [](test::MagBytes& f) { set_field(f, 20, flag_b_size - 1); },
     "flag B is shorter than flag A asks for (13 bytes, used up at line 16)"},
    {"pixel_data_runs_out", [](test::MagBytes& f) { set_field(f, 28, pixels_size - 2); },
     "the pixel data runs out (166 bytes, used up at line 16)"},
    {"200_lines_reaching_past_line_199",
     [](test::MagBytes& f) {
         f.bytes[f.header_at + 3] = 0x01;
         f.set_word(10, 200);
     },
     "does not fit in 640x200 from its origin 8,3: it reaches 31,200"},
    {"8_colours", [](test::MagBytes& f) { f.bytes[f.header_at + 3] = 0x02; },
     "is an 8-colour picture; only 16-colour pictures are taken"},
    {"digital_8_colours", [](test::MagBytes& f) { f.bytes[f.header_at + 3] = 0x06; },
     "is an 8-colour picture; only 16-colour pictures are taken"},
    {"256_colours", [](test::MagBytes& f) { f.bytes[f.header_at + 3] = 0x80; },
     "is a 256-colour picture; only 16-colour pictures are taken"},
    {"256_colours_200_lines", [](test::MagBytes& f) { f.bytes[f.header_at + 3] = 0x81; },
     "is a 256-colour picture; only 16-colour pictures are taken"},
    {"wider_than_the_screen", [](test::MagBytes& f) { f.set_word(8, 640); },
     "does not fit in 640x400 from its origin 8,3: it reaches 647,19"},
    {"taller_than_the_screen", [](test::MagBytes& f) { f.set_word(10, 400); },
     "does not fit in 640x400 from its origin 8,3: it reaches 31,400"},
    {"origin_pushes_it_off_the_right",
     [](test::MagBytes& f) {
         f.set_word(4, 629);
         f.set_word(8, 645);
     },
     "does not fit in 640x400 from its origin 624,3: it reaches 647,19"},
    {"origin_pushes_it_off_the_bottom",
     [](test::MagBytes& f) {
         f.set_word(6, 390);
         f.set_word(10, 406);
     },
     "does not fit in 640x400 from its origin 8,390: it reaches 31,406"},
    {"corners_the_wrong_way_round", [](test::MagBytes& f) { f.set_word(4, 40); },
     "its corners are the wrong way round (40,3 to 29,19)"},
};

class MagRefused : public ::testing::TestWithParam<Damage> {};

TEST_P(MagRefused, WithTheReasonAndNothingChanged) {
    test::MagBytes file = test::build_mag(test::hand_built_parts());
    ASSERT_EQ(file.bytes.size(), 316u);
    GetParam().apply(file);
    picture::Picture p;
    p.planes.assign(p.planes.size(), 0xa5);
    p.palette.fill(9);
    const picture::Picture before = p;
    picture::MagComment comment{"kept", "kept too"};
    std::string why;
    EXPECT_FALSE(picture::decode_mag(file.bytes.data(), file.bytes.size(), p, comment, why));
    EXPECT_EQ(why, GetParam().why);
    EXPECT_EQ(p.planes, before.planes);
    EXPECT_EQ(p.palette, before.palette);
    EXPECT_EQ(comment.user_name, "kept");
    EXPECT_EQ(comment.comment, "kept too");
}

INSTANTIATE_TEST_SUITE_P(Files, MagRefused, ::testing::ValuesIn(damages),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// The corners of what is taken: a digital 16-colour file, and the picture
// as far down and to the right as it goes.
TEST(MagTaken, DigitalSixteenColoursAndThePictureInTheLastCorner) {
    test::MagBytes file = test::build_mag(test::hand_built_parts());
    file.bytes[file.header_at + 3] = 0x04;
    file.set_word(4, 616);
    file.set_word(6, 383);
    file.set_word(8, 633);
    file.set_word(10, 399);
    picture::Picture p;
    picture::MagComment comment;
    std::string why;
    ASSERT_TRUE(picture::decode_mag(file.bytes.data(), file.bytes.size(), p, comment, why)) << why;
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 616, 383), 0);  // "0001..." of line 0
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 619, 383), 1);
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 639, 399), 8);  // "...B838" of line 16
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 615, 399), 0);
}

TEST(MagTaken, CopiesFromOutsideThePictureAreColourZero) {
    test::MagParts parts;
    parts.x0 = 320;
    parts.y0 = 200;
    parts.x1 = 327;
    parts.y1 = 200;
    // 4 to the left, then 1 to the left of that: both outside the picture.
    test::fill_sections({"31"}, {"00000000"}, parts);
    test::MagBytes file = test::build_mag(parts);
    picture::Picture p;
    p.planes.assign(p.planes.size(), 0xff);
    picture::MagComment comment;
    std::string why;
    ASSERT_TRUE(picture::decode_mag(file.bytes.data(), file.bytes.size(), p, comment, why)) << why;
    EXPECT_EQ(p.planes, std::vector<uint8_t>(p.planes.size(), 0));
}

}  // namespace
