#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "picture/frame_file.h"
#include "picture/picture.h"
#include "picture/picture_kind.h"
#include "picture/png_io.h"
#include "png_writer.h"
#include "support/random_picture.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

class PictureTest : public test::ScratchDirectoryTest {
  protected:
    // A 640x400 picture of 8-bit RGB rows from a colour per pixel.
    template <typename ColourOf>
    static test::PngImage rgb_png(ColourOf colour_of) {
        test::PngImage image;
        for (int y = 0; y < 400; ++y) {
            std::vector<uint8_t> row;
            for (int x = 0; x < 640; ++x) {
                std::array<uint8_t, 3> rgb = colour_of(x, y);
                row.insert(row.end(), rgb.begin(), rgb.end());
            }
            image.rows.push_back(row);
        }
        return image;
    }
    std::string read_error(const std::string& file) {
        picture::Picture p;
        std::string error;
        EXPECT_FALSE(picture::read_png(file, p, error));
        return error;
    }
};

TEST_F(PictureTest, FrameFilesRoundTripAndAreReplacedWhole) {
    picture::Picture p = test::random_picture(1);
    std::string error;
    std::ofstream(path("nmr.frm")) << "old";
    ASSERT_TRUE(picture::write_frame_file(path("nmr.frm"), p.planes.data(), error)) << error;
    EXPECT_EQ(fs::file_size(path("nmr.frm")), 128000u);
    EXPECT_EQ(listing(), std::vector<std::string>{"nmr.frm"});
    std::vector<uint8_t> back;
    ASSERT_TRUE(picture::read_frame_file(path("nmr.frm"), back, error)) << error;
    EXPECT_EQ(back, p.planes);
}

TEST_F(PictureTest, AShortFrameFileGivesItsBytesAndALongOneIsRefused) {
    std::ofstream(path("short.frm"), std::ios::binary) << std::string(100, '\x5a');
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(picture::read_frame_file(path("short.frm"), bytes, error));
    EXPECT_EQ(bytes, std::vector<uint8_t>(100, 0x5a));

    std::ofstream(path("long.frm"), std::ios::binary) << std::string(128001, '\0');
    EXPECT_FALSE(picture::read_frame_file(path("long.frm"), bytes, error));
    EXPECT_EQ(error, path("long.frm") + ": longer than a frame file (128000 bytes)");
    EXPECT_FALSE(picture::read_frame_file(path("none.frm"), bytes, error));
    EXPECT_EQ(error, path("none.frm") + ": No such file or directory");
}

TEST_F(PictureTest, ExportedPngsAreIndexedWithLevelsTimesSeventeen) {
    picture::Picture p = test::random_picture(2);
    std::string error;
    ASSERT_TRUE(picture::write_png(path("shot.png"), p, error)) << error;
    std::ifstream in(path("shot.png"), std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(file.size(), 33u + 12u + 48u);
    EXPECT_EQ(file[24], 4);  // bit depth
    EXPECT_EQ(file[25], 3);  // colour type: palette
    std::string plte(file.begin() + 37, file.begin() + 41);
    ASSERT_EQ(plte, "PLTE");
    EXPECT_EQ(file[36], 48);  // 16 entries
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(file[41 + i * 3 + 0], p.palette[i * 3 + 1] * 17);  // red
        EXPECT_EQ(file[41 + i * 3 + 1], p.palette[i * 3 + 0] * 17);  // green
        EXPECT_EQ(file[41 + i * 3 + 2], p.palette[i * 3 + 2] * 17);  // blue
    }
    picture::Picture back;
    ASSERT_TRUE(picture::read_png(path("shot.png"), back, error)) << error;
    EXPECT_EQ(back.planes, p.planes);
    EXPECT_EQ(back.palette, p.palette);
    EXPECT_EQ(listing(), std::vector<std::string>{"shot.png"});
}

TEST_F(PictureTest, AnIndexedPngKeepsItsIndices) {
    test::PngImage image;
    image.colour = test::PngColour::indexed;
    for (int y = 0; y < 400; ++y) {
        std::vector<uint8_t> row(640);
        for (int x = 0; x < 640; ++x)
            row[x] = static_cast<uint8_t>((x + y) % 16);
        image.rows.push_back(row);
    }
    // Values around the level boundaries: (x + 8) / 17.
    for (int i = 0; i < 20; ++i)
        image.palette.push_back({0, 0, 0});
    image.palette[1] = {8, 9, 25};
    image.palette[2] = {26, 255, 246};
    test::write_png_file(path("indexed.png"), image);
    picture::Picture p;
    std::string error;
    ASSERT_TRUE(picture::read_png(path("indexed.png"), p, error)) << error;
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 0, 0), 0);
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 5, 0), 5);
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 639, 399), (639 + 399) % 16);
    EXPECT_EQ(std::vector<uint8_t>(p.palette.begin() + 3, p.palette.begin() + 9),
              (std::vector<uint8_t>{1, 0, 1, 15, 2, 14}));  // G R B
}

TEST_F(PictureTest, OtherColourTypesNumberColoursByFirstAppearance) {
    test::PngImage image = rgb_png([](int x, int y) -> std::array<uint8_t, 3> {
        if (y == 0 && x < 3)
            return std::array<std::array<uint8_t, 3>, 3>{
                {{255, 255, 255}, {0, 0, 255}, {255, 255, 255}}}[x];
        return y < 200 ? std::array<uint8_t, 3>{136, 0, 0} : std::array<uint8_t, 3>{0, 0, 255};
    });
    test::write_png_file(path("rgb.png"), image);
    picture::Picture p;
    std::string error;
    ASSERT_TRUE(picture::read_png(path("rgb.png"), p, error)) << error;
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 0, 0), 0);
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 1, 0), 1);
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 2, 0), 0);
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 3, 0), 2);
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 0, 399), 1);
    std::vector<uint8_t> expected(48, 0);
    expected = {15, 15, 15, 0, 0, 15, 0, 8, 0};
    expected.resize(48, 0);
    EXPECT_EQ(std::vector<uint8_t>(p.palette.begin(), p.palette.end()), expected);
}

// Sixteen colours scattered pixel by pixel, so that hardly any pixel has the
// colour of the one before it: each pixel gets the number its colour first
// appeared with, and a seventeenth colour is refused wherever it comes.
TEST_F(PictureTest, EveryPixelOfAnRgbPictureGetsItsColoursNumber) {
    std::array<std::array<uint8_t, 3>, 17> colours{};
    for (int c = 0; c < 17; ++c)
        colours[c] = {static_cast<uint8_t>(c * 15), static_cast<uint8_t>(255 - c * 9), 7};
    std::mt19937 random(12);
    std::vector<int> chosen(640 * 400);
    for (int& c : chosen)
        c = static_cast<int>(random() % 16);
    test::write_png_file(path("scattered.png"),
                         rgb_png([&](int x, int y) { return colours[chosen[y * 640 + x]]; }));
    picture::Picture p;
    std::string error;
    ASSERT_TRUE(picture::read_png(path("scattered.png"), p, error)) << error;
    std::vector<int> number_of(16, -1);
    int numbers = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            int& number = number_of[chosen[y * 640 + x]];
            if (number < 0) number = numbers++;
            ASSERT_EQ(picture::pixel_of(p.planes.data(), x, y), number) << x << ", " << y;
        }
    }
    for (int c = 0; c < 16; ++c) {
        const picture::Rgb entry = picture::palette_entry(p.palette, number_of[c]);
        EXPECT_EQ(entry.red, picture::value_of(picture::level_of(colours[c][0]))) << c;
        EXPECT_EQ(entry.green, picture::value_of(picture::level_of(colours[c][1]))) << c;
    }

    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {639, 399}, {322, 17}, {323, 17}}) {
        chosen[y * 640 + x] = 16;
        test::write_png_file(path("seventeen.png"), rgb_png([&](int px, int py) {
                                 return colours[chosen[py * 640 + px]];
                             }));
        EXPECT_EQ(read_error(path("seventeen.png")),
                  path("seventeen.png") + ": has more than 16 colours")
            << x << ", " << y;
        chosen[y * 640 + x] = 0;
    }
}

TEST_F(PictureTest, GrayAndAlphaPicturesAreReadAsTheirColours) {
    test::PngImage gray;
    gray.colour = test::PngColour::gray;
    for (int y = 0; y < 400; ++y)
        gray.rows.push_back(std::vector<uint8_t>(640, y < 10 ? 0 : 170));
    test::write_png_file(path("gray.png"), gray);
    picture::Picture p;
    std::string error;
    ASSERT_TRUE(picture::read_png(path("gray.png"), p, error)) << error;
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 0, 399), 1);
    EXPECT_EQ(std::vector<uint8_t>(p.palette.begin(), p.palette.begin() + 6),
              (std::vector<uint8_t>{0, 0, 0, 10, 10, 10}));

    test::PngImage rgba;
    rgba.colour = test::PngColour::rgba;
    for (int y = 0; y < 400; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < 640; ++x)
            row.insert(row.end(), {0, 255, 0, uint8_t(x % 2 ? 0 : 255)});
        rgba.rows.push_back(row);
    }
    test::write_png_file(path("rgba.png"), rgba);
    ASSERT_TRUE(picture::read_png(path("rgba.png"), p, error)) << error;
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 1, 0), 0);  // alpha does not make a colour
    EXPECT_EQ(std::vector<uint8_t>(p.palette.begin(), p.palette.begin() + 6),
              (std::vector<uint8_t>{15, 0, 0, 0, 0, 0}));
}

TEST_F(PictureTest, PngsOfAnotherSizeOrMoreColoursAreRefusedWithTheReason) {
    test::PngImage small = rgb_png([](int, int) { return std::array<uint8_t, 3>{1, 2, 3}; });
    small.width = 320;
    small.height = 200;
    small.rows.resize(200);
    for (auto& row : small.rows)
        row.resize(320 * 3);
    test::write_png_file(path("small.png"), small);
    EXPECT_EQ(read_error(path("small.png")), path("small.png") + ": is 320x200, not 640x400");

    test::PngImage many = rgb_png([](int x, int) {
        return std::array<uint8_t, 3>{static_cast<uint8_t>(x % 17), 0, 0};
    });
    test::write_png_file(path("many.png"), many);
    EXPECT_EQ(read_error(path("many.png")), path("many.png") + ": has more than 16 colours");

    test::PngImage indexed;
    indexed.colour = test::PngColour::indexed;
    indexed.palette.assign(17, {0, 0, 0});
    for (int y = 0; y < 400; ++y)
        indexed.rows.push_back(std::vector<uint8_t>(640, static_cast<uint8_t>(y % 17)));
    test::write_png_file(path("index16.png"), indexed);
    EXPECT_EQ(read_error(path("index16.png")),
              path("index16.png") + ": uses 17 palette indices; at most 16 colours");

    std::ofstream(path("text.png")) << "not a picture at all";
    EXPECT_EQ(read_error(path("text.png")).rfind(path("text.png") + ": not a readable PNG (", 0),
              0u);
}

// An indexed picture of 640x400 whose pixel x, y has index index_of(x, y).
template <typename IndexOf>
test::PngImage indexed_png(IndexOf index_of, size_t palette_entries) {
    test::PngImage image;
    image.colour = test::PngColour::indexed;
    for (size_t i = 0; i < palette_entries; ++i)
        image.palette.push_back({static_cast<uint8_t>(i % 16 * 17), 0, 255});
    for (int y = 0; y < 400; ++y) {
        std::vector<uint8_t> row(640);
        for (int x = 0; x < 640; ++x)
            row[x] = static_cast<uint8_t>(index_of(x, y));
        image.rows.push_back(row);
    }
    return image;
}

// What the reader takes and how it says what it changed: indices past 15
// renumbered in order of index where at most 16 are used, colours rounded to
// the levels and transparency flattened noted; refused, a file cut short, and
// a stream that goes on after the picture's last row.
TEST_F(PictureTest, PngReadingTakesWhatFitsAndSaysWhatItChanged) {
    const auto three_far_indices = [](int x, int) { return x < 100 ? 0 : x < 300 ? 200 : 100; };
    const auto level_rgb = [](int x, int) {
        return x < 320 ? std::array<uint8_t, 3>{0, 17, 255} : std::array<uint8_t, 3>{34, 0, 0};
    };
    const auto odd_rgb = [](int x, int) {
        return x < 320 ? std::array<uint8_t, 3>{0, 17, 255} : std::array<uint8_t, 3>{100, 0, 0};
    };
    struct Case {
        const char* name;
        test::PngImage image;
        std::string changes;           // reading_changes of the picture read
        std::vector<int> pixels;       // at x = 0, 150, 350, y = 0
        std::vector<uint8_t> palette;  // its first 9 bytes (G R B of 0..2)
    };
    test::PngImage far = indexed_png(three_far_indices, 256);
    test::PngImage far_transparent = far;
    far_transparent.transparency.assign(101, 255);
    far_transparent.transparency[100] = 0;
    test::PngImage unused_transparent = far;
    unused_transparent.transparency.assign(51, 255);
    unused_transparent.transparency[50] = 128;
    test::PngImage alpha;
    alpha.colour = test::PngColour::rgba;
    for (int y = 0; y < 400; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < 640; ++x)
            row.insert(row.end(), {0, 255, 0, uint8_t(x == 639 && y == 399 ? 254 : 255)});
        alpha.rows.push_back(row);
    }
    test::PngImage opaque = alpha;
    opaque.rows.back()[639 * 4 + 3] = 255;
    const Case cases[] = {
        {"indices 0, 100 and 200, renumbered", far, "", {0, 2, 1}, {0, 0, 15, 0, 4, 15, 0, 8, 15}},
        {"a used index transparent",
         far_transparent,
         "transparency flattened (every pixel taken as opaque)",
         {0, 2, 1},
         {0, 0, 15, 0, 4, 15, 0, 8, 15}},
        {"an unused index transparent",
         unused_transparent,
         "",
         {0, 2, 1},
         {0, 0, 15, 0, 4, 15, 0, 8, 15}},
        {"levels exactly", rgb_png(level_rgb), "", {0, 0, 1}, {1, 0, 15, 0, 2, 0, 0, 0, 0}},
        {"a value between levels",
         rgb_png(odd_rgb),
         "colours rounded to the PC-98's 16 levels a channel",
         {0, 0, 1},
         {1, 0, 15, 0, 6, 0, 0, 0, 0}},
        {"one pixel not opaque",
         alpha,
         "transparency flattened (every pixel taken as opaque)",
         {0, 0, 0},
         {15, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"every pixel opaque", opaque, "", {0, 0, 0}, {15, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_png_file(path("case.png"), c.image);
        picture::Picture p;
        std::string error;
        ASSERT_TRUE(picture::read_png(path("case.png"), p, error)) << error;
        EXPECT_EQ(picture::reading_changes(p), c.changes);
        EXPECT_EQ((std::vector<int>{picture::pixel_of(p.planes.data(), 0, 0),
                                    picture::pixel_of(p.planes.data(), 150, 0),
                                    picture::pixel_of(p.planes.data(), 350, 0)}),
                  c.pixels);
        EXPECT_EQ(std::vector<uint8_t>(p.palette.begin(), p.palette.begin() + 9), c.palette);
    }
}

TEST_F(PictureTest, PngsCutShortOrGoingOnPastThePictureAreRefused) {
    test::PngImage image = rgb_png([](int x, int) {
        return std::array<uint8_t, 3>{static_cast<uint8_t>(x % 2 * 255), 0, 0};
    });
    const std::vector<uint8_t> whole = test::encode_png(image);
    const auto write = [&](const std::vector<uint8_t>& bytes) {
        std::ofstream(path("cut.png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    };
    for (size_t size : {size_t{60}, whole.size() / 2, whole.size() - 100}) {
        SCOPED_TRACE(size);
        write(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(size)));
        EXPECT_EQ(read_error(path("cut.png")),
                  path("cut.png") + ": ends early after " + std::to_string(size) + " bytes");
    }
    // The image data goes on after the last row: a little is taken, more than
    // 64 KiB of it is refused before libpng would inflate it all.
    image.data_after_rows = 1000;
    test::write_png_file(path("longer.png"), image);
    picture::Picture p;
    std::string error;
    EXPECT_TRUE(picture::read_png(path("longer.png"), p, error)) << error;
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 1, 0), 1);
    image.data_after_rows = 2 << 20;
    test::write_png_file(path("longer.png"), image);
    EXPECT_EQ(
        read_error(path("longer.png")),
        path("longer.png") + ": goes on for more than 65536 bytes of image data after the picture");
}

TEST_F(PictureTest, AnEmptyFrameFileIsRefused) {
    std::ofstream(path("empty.frm")).close();
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(picture::read_frame_file(path("empty.frm"), bytes, error));
    EXPECT_EQ(error, path("empty.frm") + ": is empty, not a frame file");
}

TEST_F(PictureTest, AFailedWriteLeavesNothingBehind) {
    picture::Picture p;
    std::string error;
    EXPECT_FALSE(picture::write_png(path("missing/x.png"), p, error));
    EXPECT_EQ(error, path("missing/x.png") + ": No such file or directory");
    EXPECT_FALSE(picture::write_frame_file(path("missing/x.frm"), p.planes.data(), error));
    EXPECT_TRUE(listing().empty());
}

// Damaged files are refused with the file's name first, and their bytes are
// taken or refused alike.
TEST_F(PictureTest, DamagedPngsAreRefusedCleanly) {
    picture::Picture p = test::random_picture(3);
    std::string error;
    ASSERT_TRUE(picture::write_png(path("good.png"), p, error));
    std::ifstream in(path("good.png"), std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), {});
    std::mt19937 random(4);
    for (int round = 0; round < 60; ++round) {
        std::vector<uint8_t> bad = good;
        if (round % 2 == 0) {
            bad.resize(random() % good.size());
        } else {
            for (int flips = 0; flips < 4; ++flips)
                bad[random() % bad.size()] ^= static_cast<uint8_t>(1u << random() % 8);
        }
        std::ofstream(path("bad.png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bad.data()), static_cast<long>(bad.size()));
        picture::Picture back;
        const bool taken = picture::read_png(path("bad.png"), back, error);
        // From the file's bytes alike: taken or refused as the file is, the
        // same picture when taken.
        picture::Picture from_bytes;
        std::string bytes_error;
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_EQ(picture::decode_png("bad.png", bad.data(), bad.size(), from_bytes, bytes_error),
                  taken);
        if (taken) {
            EXPECT_EQ(from_bytes.planes, back.planes);
            EXPECT_EQ(from_bytes.palette, back.palette);
        } else {
            EXPECT_EQ(error.rfind(path("bad.png") + ": ", 0), 0u) << error;
            EXPECT_EQ(bytes_error.rfind("bad.png: ", 0), 0u) << bytes_error;
        }
    }
}

TEST_F(PictureTest, PngPathsAreKnownByTheirEnding) {
    EXPECT_TRUE(picture::is_png_path("a.png"));
    EXPECT_TRUE(picture::is_png_path("/x/SHOT.PNG"));
    EXPECT_FALSE(picture::is_png_path("png"));
    EXPECT_FALSE(picture::is_png_path("a.png.frm"));
    EXPECT_FALSE(picture::is_png_path("nmr.frm"));
}

}  // namespace
