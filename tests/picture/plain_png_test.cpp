#include "picture/plain_png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "picture/png_io.h"
#include "picture/row_filters.h"
#include "support/inflate_readings.h"
#include "support/scratch_directory.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t row_bytes = 320;

void put_u32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void chunk(Bytes& out, const std::string& type, const Bytes& data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    Bytes body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put_u32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// A row filtered with `filter` against the row above (zeros for the first),
// predicting from the byte `step` to the left.
Bytes filtered(uint8_t filter, const Bytes& row, const Bytes& above, size_t step) {
    Bytes out{filter};
    for (size_t i = 0; i < row.size(); ++i) {
        const int a = i >= step ? row[i - step] : 0;
        const int b = above[i];
        const int c = i >= step ? above[i - step] : 0;
        const int predicted = filter == 1   ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                              : filter == 4 ? paeth(a, b, c)
                                            : 0;
        out.push_back(static_cast<uint8_t>(row[i] - predicted));
    }
    return out;
}

// The parts of a depth-4 palette PNG or of an 8-bit RGB one, each open to
// change by a case.
struct PngParts {
    bool rgb = false;
    Bytes header = {0, 0, 2, 128, 0, 0, 1, 144, 4, 3, 0, 0, 0};
    Bytes palette;                 // none in an RGB picture
    std::vector<Bytes> rows;       // packed indices, or R G B
    std::vector<uint8_t> filters;  // one a row
    int window_bits = 15;
    size_t idat_pieces = 1;
    std::vector<std::pair<std::string, Bytes>> before_data;  // chunks after PLTE
    std::vector<std::pair<std::string, Bytes>> after_data;   // chunks before IEND
    size_t chunk_amid_data = 0;  // a tEXt chunk after that many IDAT chunks, or none
    Bytes extra_data;            // raw bytes after the last row
    Bytes after_end;             // bytes after IEND
    bool bad_adler = false;      // a wrong checksum at the end of the image data

    Bytes encode() const {
        Bytes raw;
        Bytes above(rows[0].size(), 0);
        for (size_t y = 0; y < rows.size(); ++y) {
            const Bytes line = filtered(filters[y % filters.size()], rows[y], above, rgb ? 3 : 1);
            raw.insert(raw.end(), line.begin(), line.end());
            above = rows[y];
        }
        raw.insert(raw.end(), extra_data.begin(), extra_data.end());
        Bytes stream = test::deflated_by_zlib(raw, 6, window_bits, 8, Z_DEFAULT_STRATEGY);
        EXPECT_FALSE(stream.empty());
        if (bad_adler && !stream.empty()) stream.back() ^= 1;
        Bytes out = {137, 80, 78, 71, 13, 10, 26, 10};
        chunk(out, "IHDR", header);
        if (!palette.empty()) chunk(out, "PLTE", palette);
        for (const auto& [type, data] : before_data)
            chunk(out, type, data);
        const size_t piece = stream.size() / idat_pieces + 1;
        for (size_t at = 0, n = 0; at < stream.size(); at += piece, ++n) {
            if (n > 0 && n == chunk_amid_data) chunk(out, "tEXt", {'a', 0, 'b'});
            chunk(out, "IDAT",
                  Bytes(stream.begin() + at, stream.begin() + std::min(stream.size(), at + piece)));
        }
        for (const auto& [type, data] : after_data)
            chunk(out, type, data);
        chunk(out, "IEND", {});
        out.insert(out.end(), after_end.begin(), after_end.end());
        return out;
    }
};

// Pixels of `colours` distinct colours (at most 16 fit) in runs of random
// length, as an 8-bit RGB picture.
PngParts random_rgb_parts(unsigned seed, int colours) {
    std::mt19937 random(seed);
    PngParts parts;
    parts.rgb = true;
    parts.header[8] = 8;
    parts.header[9] = 2;
    std::vector<std::array<uint8_t, 3>> palette(static_cast<size_t>(colours));
    for (auto& colour : palette)
        colour = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                  static_cast<uint8_t>(random())};
    size_t colour = 0;
    for (int y = 0; y < 400; ++y) {
        Bytes row;
        for (int x = 0; x < 640; ++x) {
            if (random() % 6 == 0) colour = random() % palette.size();
            row.insert(row.end(), palette[colour].begin(), palette[colour].end());
        }
        parts.rows.push_back(row);
    }
    parts.filters = {0, 1, 2, 3, 4};
    return parts;
}

PngParts random_parts(unsigned seed) {
    std::mt19937 random(seed);
    PngParts parts;
    for (int i = 0; i < 16 * 3; ++i)
        parts.palette.push_back(static_cast<uint8_t>(random()));
    for (int y = 0; y < 400; ++y) {
        Bytes row(row_bytes);
        // Runs of one byte now and then, so that the filters have something to predict.
        for (size_t i = 0; i < row_bytes; ++i)
            row[i] = random() % 4 == 0 && i > 0 ? row[i - 1] : static_cast<uint8_t>(random());
        parts.rows.push_back(row);
    }
    parts.filters = {0, 1, 2, 3, 4};
    return parts;
}

// Wide flat areas with a speck now and then, as pictures of 16 colours are
// mostly made of, in either form, each row filtered with `filter`.
PngParts flat_parts(bool rgb, uint8_t filter) {
    std::mt19937 random(filter);
    PngParts parts = rgb ? random_rgb_parts(1, 16) : random_parts(1);
    for (int y = 0; y < 400; ++y) {
        Bytes& row = parts.rows[static_cast<size_t>(y)];
        for (int x = 0; x < 640; ++x) {
            const int colour =
                random() % 500 == 0 ? static_cast<int>(random() % 16) : (x / 53 + y / 37) % 16;
            if (rgb) {
                for (size_t k = 0; k < 3; ++k)
                    row[static_cast<size_t>(x) * 3 + k] = static_cast<uint8_t>(colour * 16 + k);
            } else if (x % 2 == 0) {
                row[static_cast<size_t>(x) / 2] = static_cast<uint8_t>(colour << 4);
            } else {
                row[static_cast<size_t>(x) / 2] =
                    static_cast<uint8_t>(row[static_cast<size_t>(x) / 2] | colour);
            }
        }
    }
    parts.filters = {filter};
    return parts;
}

// The picture the parts show, pixel by pixel: an RGB one's colours numbered
// in order of first appearance.
picture::Picture expected_picture(const PngParts& parts) {
    picture::Picture p;
    if (parts.rgb) {
        std::vector<std::array<uint8_t, 3>> seen;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 640; ++x) {
                const uint8_t* rgb = &parts.rows[y][static_cast<size_t>(x) * 3];
                const std::array<uint8_t, 3> colour = {rgb[0], rgb[1], rgb[2]};
                auto found = std::find(seen.begin(), seen.end(), colour);
                if (found == seen.end()) found = seen.insert(seen.end(), colour);
                picture::set_pixel_of(p.planes.data(), x, y,
                                      static_cast<int>(found - seen.begin()));
            }
        }
        for (size_t i = 0; i < seen.size(); ++i)
            picture::set_palette_entry(p.palette, static_cast<int>(i),
                                       {seen[i][0], seen[i][1], seen[i][2]});
        return p;
    }
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint8_t pair = parts.rows[y][x / 2];
            picture::set_pixel_of(p.planes.data(), x, y, x % 2 == 0 ? pair >> 4 : pair & 15);
        }
    }
    for (size_t i = 0; i < 16 && i * 3 < parts.palette.size(); ++i) {
        p.palette[i * 3 + 0] = picture::level_of(parts.palette[i * 3 + 1]);
        p.palette[i * 3 + 1] = picture::level_of(parts.palette[i * 3 + 0]);
        p.palette[i * 3 + 2] = picture::level_of(parts.palette[i * 3 + 2]);
    }
    return p;
}

class PlainPngTest : public test::ScratchDirectoryTest {
  protected:
    std::string write(const Bytes& bytes) {
        const std::string file = path("in.png");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return file;
    }
};

// Both forms, every filter, and the data in one chunk, in a few, or a byte a
// chunk (the zlib header and checksum split too); the chunks that change
// nothing of the pixels are passed over.
TEST_F(PlainPngTest, EveryFilterAndSplitDataAreReadAsTheyArrive) {
    for (bool rgb : {false, true}) {
        for (size_t pieces : {1u, 7u, 1000000u}) {
            PngParts parts = rgb ? random_rgb_parts(static_cast<unsigned>(pieces), 16)
                                 : random_parts(static_cast<unsigned>(pieces));
            parts.idat_pieces = pieces;
            parts.before_data = {{"gAMA", {0, 0, 0xb1, 0x8f}}, {"tEXt", {'a', 0, 'b'}}};
            parts.after_data = {{"tIME", {7, 0xe8, 1, 2, 3, 4, 5}}};
            const Bytes file = parts.encode();
            picture::Picture p;
            ASSERT_TRUE(picture::read_plain_png(file.data(), file.size(), p))
                << (rgb ? "RGB, " : "palette, ") << pieces;
            const picture::Picture expected = expected_picture(parts);
            EXPECT_EQ(p.planes, expected.planes) << (rgb ? "RGB, " : "palette, ") << pieces;
            EXPECT_EQ(p.palette, expected.palette) << (rgb ? "RGB, " : "palette, ") << pieces;
        }
    }
}

// Rows of flat areas, whose filtered bytes are runs of zeros, each filter on
// its own.
TEST_F(PlainPngTest, FlatAreasAreReadUnderEveryFilter) {
    for (bool rgb : {false, true}) {
        for (uint8_t filter = 0; filter <= 4; ++filter) {
            const PngParts parts = flat_parts(rgb, filter);
            const Bytes file = parts.encode();
            picture::Picture p;
            ASSERT_TRUE(picture::read_plain_png(file.data(), file.size(), p))
                << (rgb ? "RGB, filter " : "palette, filter ") << int{filter};
            const picture::Picture expected = expected_picture(parts);
            EXPECT_EQ(p.planes, expected.planes)
                << (rgb ? "RGB, filter " : "palette, filter ") << int{filter};
            EXPECT_EQ(p.palette, expected.palette)
                << (rgb ? "RGB, filter " : "palette, filter ") << int{filter};
        }
    }
}

// Paeth's choice for every byte to the left, above and above left, in both
// strides: each odd pixel of a row has its own pair of bytes above and above
// left, and the even pixel before it the bytes to the left (a pixel's three
// bytes take three of them at once). The odd pixels differ from their
// prediction by one, so that no run of zero differences takes a shortcut
// past the choice.
TEST(RowFiltersTest, PaethPredictsFromTheNearestOfEveryThreeBytes) {
    for (size_t step : {1u, 3u}) {
        const size_t pairs = 1 << 16;
        const size_t size = 2 * pairs * step;
        Bytes above(size);
        Bytes row(size);
        Bytes unfiltered(size);
        for (size_t first_left = 0; first_left < 256; first_left += step) {
            for (size_t pair = 0; pair < pairs; ++pair) {
                const uint8_t b = static_cast<uint8_t>(pair >> 8);
                const uint8_t c = static_cast<uint8_t>(pair);
                for (size_t k = 0; k < step; ++k) {
                    const uint8_t left =
                        static_cast<uint8_t>(std::min<size_t>(first_left + k, 255));
                    const size_t at = 2 * pair * step + k;
                    above[at] = c;
                    above[at + step] = b;
                    row[at] = left;
                    row[at + step] = static_cast<uint8_t>(paeth(left, b, c) + 1);
                }
            }
            const Bytes raw = filtered(4, row, above, step);
            ASSERT_TRUE(picture::unfilter_row(raw[0], raw.data() + 1, above.data(),
                                              unfiltered.data(), size, step));
            ASSERT_EQ(unfiltered, row) << "left from " << first_left << ", step " << step;
        }
    }
}

TEST_F(PlainPngTest, AShortOrLongPaletteGivesItsFirstSixteenEntries) {
    for (size_t entries : {1u, 5u, 16u, 200u}) {
        PngParts parts = random_parts(9);
        parts.palette.resize(entries * 3, 0x77);
        const Bytes file = parts.encode();
        picture::Picture p;
        p.palette.fill(3);
        ASSERT_TRUE(picture::read_plain_png(file.data(), file.size(), p)) << entries;
        EXPECT_EQ(p.palette, expected_picture(parts).palette) << entries;
    }
}

// Files of another form, or not perfectly formed, are declined with the
// palette untouched and read by libpng instead: to the same picture where
// libpng takes them, to its refusal where it does not.
TEST_F(PlainPngTest, OtherFilesAreLeftToLibpng) {
    struct Case {
        const char* name;
        std::function<void(PngParts&)> change;
        std::function<void(Bytes&)> damage;
        bool readable;
        bool rgb = false;
    };
    const auto none = [](PngParts&) {};
    const auto intact = [](Bytes&) {};
    const Case cases[] = {
        {"another chunk",
         [](PngParts& p) {
             p.before_data.push_back({"prIv", {'a', 0, 'b'}});
         },
         intact, true},
        {"a chunk amid the data",
         [](PngParts& p) {
             p.idat_pieces = 4;
             p.chunk_amid_data = 2;
         },
         intact, false},
        {"a smaller window", [](PngParts& p) { p.window_bits = 12; }, intact, true},
        {"bytes after IEND",
         [](PngParts& p) {
             p.after_end = {1, 2, 3};
         },
         intact, true},
        {"interlaced", [](PngParts& p) { p.header[12] = 1; }, intact, false},
        {"depth 8", [](PngParts& p) { p.header[8] = 8; }, intact, false},
        {"an unknown filter",
         [](PngParts& p) {
             p.filters = {0, 0, 5};
         },
         intact, false},
        {"a row too few", [](PngParts& p) { p.rows.pop_back(); }, intact, false},
        {"a palette of 4 bytes", [](PngParts& p) { p.palette.resize(4); }, intact, false},
        {"a bad image checksum", none, [](Bytes& f) { f[f.size() - 12 - 4 - 2] ^= 0x40; }, false},
        {"a bad chunk checksum", none, [](Bytes& f) { f[f.size() - 13] ^= 1; }, false},
        {"an RGB picture with a palette", [](PngParts& p) { p.palette.assign(9, 0); }, intact, true,
         true},
        {"an RGB picture of 16 bits", [](PngParts& p) { p.header[8] = 16; }, intact, false, true},
        {"an RGB picture of 17 colours", [](PngParts& p) { p = random_rgb_parts(6, 17); }, intact,
         false, true},
        {"an RGB picture with a bad image checksum", [](PngParts& p) { p.bad_adler = true; },
         intact, false, true},
    };
    for (const Case& c : cases) {
        PngParts parts = c.rgb ? random_rgb_parts(5, 12) : random_parts(5);
        c.change(parts);
        Bytes file = parts.encode();
        c.damage(file);
        picture::Picture p;
        p.planes.assign(picture::frame_bytes, 0x5a);
        p.palette.fill(4);
        const picture::Picture before = p;
        EXPECT_FALSE(picture::read_plain_png(file.data(), file.size(), p)) << c.name;
        EXPECT_EQ(p.palette, before.palette) << c.name;

        const std::string path = write(file);
        std::string error;
        EXPECT_EQ(picture::read_png(path, p, error), c.readable) << c.name << ": " << error;
        if (c.readable) {
            EXPECT_EQ(p.planes, expected_picture(parts).planes) << c.name;
        } else {
            EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << c.name << ": " << error;
        }
    }
}

}  // namespace
