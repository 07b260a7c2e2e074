#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "picture/pi.h"
#include "picture/power_on_palette.h"

namespace pi_test {

// Bytes of a bitstream written as text: 0s and 1s, spaces between codes.
std::vector<uint8_t> bits(const std::string& text) {
    std::vector<uint8_t> bytes;
    int used = 0;
    for (const char c : text) {
        if (c == ' ') continue;
        if (used % 8 == 0) bytes.push_back(0);
        if (c == '1') bytes.back() = static_cast<uint8_t>(bytes.back() | 0x80 >> used % 8);
        ++used;
    }
    return bytes;
}

struct Header {
    int width = 0;
    int height = 0;
    std::string comment = "hand";
    std::string after_comment;  // before the 00h that ends the header's text
    uint8_t mode = 0;
    uint8_t aspect_n = 0;
    uint8_t aspect_m = 0;
    std::vector<uint8_t> extension;
};

// The palette of the hand-built files: colour i is R 16i, G 255 - 16i, B 8i.
std::vector<uint8_t> file_palette() {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16; ++i) {
        rgb.push_back(static_cast<uint8_t>(16 * i));
        rgb.push_back(static_cast<uint8_t>(255 - 16 * i));
        rgb.push_back(static_cast<uint8_t>(8 * i));
    }
    return rgb;
}

std::vector<uint8_t> pi_file(const Header& h, const std::string& stream) {
    std::vector<uint8_t> file = {'P', 'i'};
    file.insert(file.end(), h.comment.begin(), h.comment.end());
    file.push_back(0x1a);
    file.insert(file.end(), h.after_comment.begin(), h.after_comment.end());
    file.push_back(0);
    file.insert(file.end(), {h.mode, h.aspect_n, h.aspect_m, 4, 'H', 'A', 'N', 'D'});
    file.push_back(static_cast<uint8_t>(h.extension.size() >> 8));
    file.push_back(static_cast<uint8_t>(h.extension.size()));
    file.insert(file.end(), h.extension.begin(), h.extension.end());
    file.insert(file.end(), {static_cast<uint8_t>(h.width >> 8), static_cast<uint8_t>(h.width),
                             static_cast<uint8_t>(h.height >> 8), static_cast<uint8_t>(h.height)});
    if ((h.mode & 0x80) == 0) {
        const std::vector<uint8_t> rgb = file_palette();
        file.insert(file.end(), rgb.begin(), rgb.end());
    }
    const std::vector<uint8_t> data = bits(stream);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

struct Decoded {
    picture::Picture picture;
    picture::PiComment comment;
    bool two_hundred_lines = false;
};

Decoded decoded(const std::vector<uint8_t>& file) {
    Decoded d;
    std::string why;
    EXPECT_TRUE(picture::decode_pi(file.data(), file.size(), d.picture, d.comment,
                                   d.two_hundred_lines, why))
        << why;
    return d;
}

// Rows of hex digits at the screen's origin; everything else colour 0.
void expect_pixels(const picture::Picture& p, const std::vector<std::string>& rows) {
    for (int y = 0; y < picture::height; ++y) {
        for (int x = 0; x < picture::width; ++x) {
            int expected = 0;
            if (y < static_cast<int>(rows.size()) && x < static_cast<int>(rows[y].size()))
                expected = std::stoi(rows[y].substr(x, 1), nullptr, 16);
            ASSERT_EQ(picture::pixel_of(p.planes.data(), x, y), expected) << x << "," << y;
        }
    }
}

// Every code of the bitstream, each in a small picture whose pixels follow
// from the codes by hand: colour places are counted in the list of colours
// after the one to the left, which starts left, left-1, left-2, ... and
// moves each colour taken to its front.
struct Stream {
    const char* what;
    int width;
    int height;
    const char* bits;
    std::vector<std::string> rows;
};

const Stream streams[] = {
    {"the first colours fill the lines above; a copy from one line up",
     4,
     2,
     "011011 10  01 110 00",
     {"5555", "5555"}},
    {"a copy two pixels left where the two before are alike",
     4,
     2,
     "011111 011111  01 0  01 011111 10 0  00 100",
     {"1233", "3333"}},
    {"a copy four pixels left where the two before differ",
     4,
     2,
     "011111 011111  01 0  01 011111 011111 0  00 100",
     {"1234", "1234"}},
    {"copies from up and right, and up and left",
     4,
     2,
     "011111 011111  01 0  01 011111 011111 0  110 0  111 0",
     {"1234", "2323"}},
    {"copies from two lines up, and lengths of 5 and of 9 cut at the end",
     8,
     2,
     "011001 10  01 11001  10 1110001",
     {"77777777", "77777777"}},
    {"colour places 0 to 8, and colour units while a 1 bit says more follow",
     10,
     1,
     "10 10  01 0  01 11 000 1 001 01000 1 01001 011000 1 10 11",
     {"00FDA61998"}},
    {"colours up to the picture's end, with no bit after them",
     6,
     1,
     "011111 011111  01 0  01 011111 011111 1 011111 011111",
     {"123456"}},
};

TEST(PiTest, EveryCodeOfTheBitstreamDecodesToThePixelsItStandsFor) {
    for (const Stream& s : streams) {
        SCOPED_TRACE(s.what);
        Header h;
        h.width = s.width;
        h.height = s.height;
        expect_pixels(decoded(pi_file(h, s.bits)).picture, s.rows);
    }
}

TEST(PiTest, TheHeaderGivesCommentPaletteAndPlaceWhateverItCarriesBesides) {
    Header h;
    h.width = 4;
    h.height = 2;
    h.comment = "a comment \x82\xa0";
    h.after_comment = "bytes a reader skips";
    h.extension = {1, 2, 3, 0, 0x1a};
    const Decoded d = decoded(pi_file(h, streams[0].bits));
    expect_pixels(d.picture, {"5555", "5555"});
    EXPECT_EQ(d.comment.comment, "a comment \x82\xa0");
    EXPECT_FALSE(d.two_hundred_lines);
    const std::vector<uint8_t> rgb = file_palette();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(d.picture.palette[3 * i], rgb[3 * i + 1] >> 4) << "green of " << i;
        EXPECT_EQ(d.picture.palette[3 * i + 1], rgb[3 * i] >> 4) << "red of " << i;
        EXPECT_EQ(d.picture.palette[3 * i + 2], rgb[3 * i + 2] >> 4) << "blue of " << i;
    }
}

TEST(PiTest, AFileWithoutItsPaletteIsShownInThePowerOnPalette) {
    Header h;
    h.width = 4;
    h.height = 2;
    h.mode = 0x80;
    const Decoded d = decoded(pi_file(h, streams[0].bits));
    expect_pixels(d.picture, {"5555", "5555"});
    for (size_t i = 0; i < picture::palette_bytes; ++i)
        EXPECT_EQ(d.picture.palette[i], picture::power_on_palette[i]) << "palette byte " << i;
}

TEST(PiTest, APictureOfAspectTwoToOneIsShownWithEachLineTwice) {
    Header h;
    h.width = 4;
    h.height = 2;
    h.aspect_n = 2;
    h.aspect_m = 1;
    const Decoded d = decoded(pi_file(h, streams[1].bits));
    EXPECT_TRUE(d.two_hundred_lines);
    expect_pixels(d.picture, {"1233", "1233", "3333", "3333"});
}

picture::Picture random_picture(unsigned seed, int colours) {
    std::mt19937 random(seed);
    picture::Picture p;
    // Runs of a colour, as drawings have them, over noise.
    for (int y = 0; y < picture::height; ++y) {
        int colour = 0;
        for (int x = 0; x < picture::width; ++x) {
            if (random() % 9 == 0)
                colour = static_cast<int>(random() % static_cast<unsigned>(colours));
            picture::set_pixel_of(p.planes.data(), x, y, colour);
        }
    }
    for (size_t i = 0; i < p.palette.size(); ++i)
        p.palette[i] = static_cast<uint8_t>(random() % 16);
    return p;
}

TEST(PiTest, EveryPictureComesBackWholeAndAsA200LinePictureByItsEvenLines) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const picture::Picture p = random_picture(seed, seed == 3 ? 16 : 4);
        const std::vector<uint8_t> file = picture::encode_pi(p, {"kept"});
        const Decoded d = decoded(file);
        EXPECT_EQ(d.picture.planes, p.planes);
        EXPECT_EQ(d.picture.palette, p.palette);
        EXPECT_EQ(d.comment.comment, "kept");
        EXPECT_FALSE(d.two_hundred_lines);

        const Decoded half = decoded(picture::encode_pi(p, {""}, true));
        EXPECT_TRUE(half.two_hundred_lines);
        for (int y = 0; y < picture::height; ++y) {
            for (int x = 0; x < picture::width; ++x)
                ASSERT_EQ(picture::pixel_of(half.picture.planes.data(), x, y),
                          picture::pixel_of(p.planes.data(), x, y & ~1))
                    << x << "," << y;
        }
    }
}

TEST(PiTest, TheWriterGivesTheseBytesForASmallPicture) {
    picture::Picture p;
    for (int x = 0; x < 16; ++x)
        picture::set_pixel_of(p.planes.data(), x, 0, x);
    picture::set_pixel_of(p.planes.data(), 639, 399, 9);
    for (size_t i = 0; i < p.palette.size(); ++i)
        p.palette[i] = static_cast<uint8_t>(i % 16);
    const std::vector<uint8_t> file = picture::encode_pi(p, {"small"});
    std::string hex;
    for (const uint8_t byte : file) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    // "Pi", the comment, 1Ah, 00h; mode 0, aspect 0:0, 4 planes, "PC98", no
    // extension area, 640x400; the palette R G B at 17 times each level; the
    // bitstream (checked in the tests' own decoder) and 32 0 bits.
    EXPECT_EQ(hex,
              "5069736d616c6c1a00"
              "000000"
              "04"
              "50433938"
              "0000"
              "0280"
              "0190"
              "110022443355776688aa99bbddccee00ff113322446655779988aaccbbddffee0022113355"
              "4466887799bbaacceeddff"
              "9f03efdf7efbf7dfbefdf7efbf7f1fffef3f6260"
              "00000000");
}

TEST(PiTest, AStreamCutShortSaysHowManyPixelsItGave) {
    Header h;
    h.width = 4;
    h.height = 2;
    // The first colours, a copy of one unit, one colour and the first bit of
    // the next colour's code: 24 bits, so no padding completes that code.
    const std::vector<uint8_t> file = pi_file(h, "011111 011111  01 0  01 011111 0");
    picture::Picture p;
    picture::set_pixel_of(p.planes.data(), 3, 3, 7);
    const picture::Picture before = p;
    picture::PiComment comment{"before"};
    bool two_hundred_lines = true;
    std::string why;
    EXPECT_FALSE(picture::decode_pi(file.data(), file.size(), p, comment, two_hundred_lines, why));
    EXPECT_EQ(why, "its bitstream ends before the picture is whole (3 of 8 pixels)");
    EXPECT_EQ(p.planes, before.planes);
    EXPECT_EQ(comment.comment, "before");
    EXPECT_TRUE(two_hundred_lines);
}

}  // namespace pi_test
