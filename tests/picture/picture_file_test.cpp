// A picture file of any kind read whole, from its path or from its bytes and
// name: each kind as its own reader reads it, the kind known by the
// signature before the name, and every refusal one line after the name.
// (Damaged PNG bytes: picture_test.cpp, beside the damaged files.)
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "picture/frame_file.h"
#include "picture/mag_file.h"
#include "picture/picture_file.h"
#include "picture/picture_kind.h"
#include "picture/png_io.h"
#include "png_writer.h"
#include "support/random_picture.h"
#include "support/scratch_directory.h"

namespace {

class PictureFileTest : public test::ScratchDirectoryTest {
  protected:
    std::vector<uint8_t> bytes_of(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // The file read by its path and by its bytes (under the same name): both
    // must agree; the one by path is returned. The bytes are decoded into a
    // file that held another picture, of which nothing may stay.
    picture::PictureFile read_both_ways(const std::string& name) {
        picture::PictureFile by_path;
        picture::PictureFile by_bytes;
        by_bytes.kind = picture::PictureKind::pi;
        by_bytes.picture.planes.assign(picture::frame_bytes, 0xff);
        by_bytes.picture.palette.fill(15);
        by_bytes.picture.colours_rounded = true;
        by_bytes.picture.transparency_flattened = true;
        by_bytes.plane_bytes_given = 1;
        by_bytes.comment = {"left", "over"};
        by_bytes.two_hundred_lines = true;
        std::string error;
        EXPECT_TRUE(picture::read_picture_file(path(name), by_path, error)) << error;
        const std::vector<uint8_t> bytes = bytes_of(name);
        EXPECT_TRUE(picture::decode_picture_file(name, bytes.data(), bytes.size(), by_bytes, error))
            << error;
        EXPECT_EQ(by_bytes.kind, by_path.kind);
        EXPECT_EQ(by_bytes.picture.planes, by_path.picture.planes);
        EXPECT_EQ(by_bytes.picture.palette, by_path.picture.palette);
        EXPECT_EQ(by_bytes.plane_bytes_given, by_path.plane_bytes_given);
        EXPECT_EQ(by_bytes.picture.colours_rounded, by_path.picture.colours_rounded);
        EXPECT_EQ(by_bytes.picture.transparency_flattened, by_path.picture.transparency_flattened);
        EXPECT_EQ(by_bytes.comment.user_name, by_path.comment.user_name);
        EXPECT_EQ(by_bytes.comment.comment, by_path.comment.comment);
        EXPECT_EQ(by_bytes.two_hundred_lines, by_path.two_hundred_lines);
        return by_path;
    }
    std::string refusal(const std::string& name, const std::vector<uint8_t>& bytes) {
        picture::PictureFile file;
        std::string error;
        EXPECT_FALSE(picture::decode_picture_file(name, bytes.data(), bytes.size(), file, error));
        return error;
    }
};

TEST_F(PictureFileTest, EveryKindIsReadAsItsOwnReaderReadsIt) {
    std::string error;
    const picture::Picture original = test::random_picture(1);

    // The plain PNG this library writes, and one only libpng reads (8-bit
    // indices), each also under a frame file's name: the signature decides.
    ASSERT_TRUE(picture::write_png(path("plain.png"), original, error));
    write("plain.frm", bytes_of("plain.png"));
    test::PngImage eight_bit;
    eight_bit.colour = test::PngColour::indexed;
    for (int i = 0; i < 16; ++i)
        eight_bit.palette.push_back(
            {uint8_t(17 * i), uint8_t(255 - 17 * i), uint8_t(34 * i % 256)});
    for (int y = 0; y < 400; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < 640; ++x)
            row.push_back(static_cast<uint8_t>((x / 3 + y) % 16));
        eight_bit.rows.push_back(row);
    }
    test::write_png_file(path("eight.png"), eight_bit);
    for (const char* name : {"plain.png", "plain.frm", "eight.png"}) {
        SCOPED_TRACE(name);
        picture::Picture expected;
        ASSERT_TRUE(picture::read_png(path(name), expected, error)) << error;
        const picture::PictureFile file = read_both_ways(name);
        EXPECT_EQ(file.kind, picture::PictureKind::png);
        EXPECT_EQ(file.picture.planes, expected.planes);
        EXPECT_EQ(file.picture.palette, expected.palette);
        EXPECT_EQ(file.plane_bytes_given, picture::frame_bytes);
    }
    EXPECT_EQ(read_both_ways("plain.png").picture.palette, original.palette);

    picture::MagComment comment{"someone", "a comment"};
    ASSERT_TRUE(picture::write_mag(path("picture.mag"), original, comment, error));
    write("picture.dat", bytes_of("picture.mag"));
    for (const char* name : {"picture.mag", "picture.dat"}) {
        SCOPED_TRACE(name);
        const picture::PictureFile file = read_both_ways(name);
        EXPECT_EQ(file.kind, picture::PictureKind::mag);
        EXPECT_EQ(file.picture.planes, original.planes);
        EXPECT_EQ(file.picture.palette, original.palette);
        EXPECT_EQ(file.comment.user_name, "someone" + std::string(11, ' '));
        EXPECT_EQ(file.comment.comment, "a comment");
    }

    // Frame files: whole, and short (the planes as far as the bytes reach).
    ASSERT_TRUE(picture::write_frame_file(path("whole.frm"), original.planes.data(), error));
    write("short", std::vector<uint8_t>(original.planes.begin(), original.planes.begin() + 40000));
    const picture::PictureFile whole = read_both_ways("whole.frm");
    EXPECT_EQ(whole.kind, picture::PictureKind::frame);
    EXPECT_EQ(whole.picture.planes, original.planes);
    EXPECT_EQ(whole.plane_bytes_given, 128000u);
    const picture::PictureFile part = read_both_ways("short");
    EXPECT_EQ(part.kind, picture::PictureKind::frame);
    EXPECT_EQ(part.plane_bytes_given, 40000u);
    std::vector<uint8_t> expected(original.planes.begin(), original.planes.begin() + 40000);
    expected.resize(128000, 0);
    EXPECT_EQ(part.picture.planes, expected);
    EXPECT_EQ(part.picture.palette, (std::array<uint8_t, 48>{}));
}

TEST_F(PictureFileTest, RefusalsSayWhyAfterTheName) {
    test::PngImage small;
    small.colour = test::PngColour::rgb;
    small.width = 320;
    small.height = 200;
    small.rows.assign(200, std::vector<uint8_t>(320 * 3, 7));
    const std::vector<uint8_t> text = {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    EXPECT_EQ(refusal("small.frm", test::encode_png(small)), "small.frm: is 320x200, not 640x400");
    EXPECT_EQ(refusal("empty.frm", {}), "empty.frm: is empty, not a frame file");
    EXPECT_EQ(refusal("long.frm", std::vector<uint8_t>(128001, 0)),
              "long.frm: longer than a frame file (128000 bytes)");
    EXPECT_EQ(refusal("text.png", text).rfind("text.png: not a readable PNG (", 0), 0u);
    EXPECT_EQ(refusal("text.MAG", text).rfind("text.MAG: ", 0), 0u);

    picture::PictureFile file;
    std::string error;
    EXPECT_FALSE(picture::read_picture_file(path("missing.png"), file, error));
    EXPECT_EQ(error, path("missing.png") + ": No such file or directory");
}

}  // namespace
