#include "picture/plane_rows.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <random>
#include <vector>

#include "picture/picture.h"
#include "picture/png_io.h"
#include "png_writer.h"
#include "support/scratch_directory.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The plain form, pixel by pixel, that the table-driven rows must match.
Bytes reference_pack(const Bytes& planes, int y) {
    Bytes row(picture::packed_row_bytes, 0);
    for (int x = 0; x < picture::width; ++x) {
        const int colour = picture::pixel_of(planes.data(), x, y);
        row[x / 2] = static_cast<uint8_t>(row[x / 2] | colour << (x % 2 == 0 ? 4 : 0));
    }
    return row;
}

void reference_unpack(const Bytes& row, Bytes& planes, int y) {
    for (int x = 0; x < picture::width; ++x) {
        const int colour = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15;
        picture::set_pixel_of(planes.data(), x, y, colour);
    }
}

Bytes random_bytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

TEST(PlaneRowsTest, SixteenColoursInARowPackAsTheirIndices) {
    Bytes planes(picture::frame_bytes, 0);
    for (int x = 0; x < 16; ++x)
        picture::set_pixel_of(planes.data(), x, 3, x);
    // Pixels 0..7 and 8..15 differ only in plane I.
    const size_t byte = 3 * 80;
    EXPECT_EQ(planes[byte], 0x55);
    EXPECT_EQ(planes[picture::plane_bytes + byte], 0x33);
    EXPECT_EQ(planes[2 * picture::plane_bytes + byte], 0x0f);
    EXPECT_EQ(planes[3 * picture::plane_bytes + byte], 0x00);
    EXPECT_EQ(planes[3 * picture::plane_bytes + byte + 1], 0xff);

    Bytes row(picture::packed_row_bytes, 0xaa);
    picture::pack_row(planes.data(), 3, row.data());
    Bytes expected(picture::packed_row_bytes, 0);
    for (int pair = 0; pair < 8; ++pair)
        expected[pair] = static_cast<uint8_t>(pair * 2 << 4 | (pair * 2 + 1));
    EXPECT_EQ(row, expected);

    Bytes back(picture::frame_bytes, 0xcc);
    for (int y = 0; y < picture::height; ++y) {
        Bytes packed(picture::packed_row_bytes, 0);
        picture::pack_row(planes.data(), y, packed.data());
        picture::unpack_row(packed.data(), back.data(), y);
    }
    EXPECT_EQ(back, planes);
}

TEST(PlaneRowsTest, RandomPlanesAndRowsMatchThePixelByPixelForm) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const Bytes planes = random_bytes(picture::frame_bytes, seed);
        const Bytes rows = random_bytes(picture::packed_row_bytes * picture::height, seed + 100);
        Bytes unpacked(picture::frame_bytes, 0);
        Bytes expected_unpacked(picture::frame_bytes, 0);
        for (int y = 0; y < picture::height; ++y) {
            Bytes row(picture::packed_row_bytes, 0);
            picture::pack_row(planes.data(), y, row.data());
            ASSERT_EQ(row, reference_pack(planes, y)) << "seed " << seed << " row " << y;

            const Bytes given(rows.begin() + y * picture::packed_row_bytes,
                              rows.begin() + (y + 1) * picture::packed_row_bytes);
            picture::unpack_row(given.data(), unpacked.data(), y);
            reference_unpack(given, expected_unpacked, y);
        }
        EXPECT_EQ(unpacked, expected_unpacked) << "seed " << seed;
    }
}

class PngRowsTest : public test::ScratchDirectoryTest {
  protected:
    // The image data of a PNG file: its IDAT chunks joined and inflated by
    // zlib itself.
    static Bytes image_data(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        Bytes compressed;
        for (size_t at = 8; at + 12 <= bytes.size();) {
            const uint32_t length = static_cast<uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 |
                                                          bytes[at + 2] << 8 | bytes[at + 3]);
            const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
            if (type == "IDAT") {
                compressed.insert(compressed.end(), bytes.begin() + at + 8,
                                  bytes.begin() + at + 8 + length);
            }
            at += 12 + length;
        }
        Bytes data(picture::height * (picture::packed_row_bytes + 1) + 1);
        uLongf size = data.size();
        EXPECT_EQ(uncompress(data.data(), &size, compressed.data(), compressed.size()), Z_OK);
        data.resize(size);
        return data;
    }
};

TEST_F(PngRowsTest, ExportedRowsAreUnfilteredPackedIndicesOfThePlanes) {
    picture::Picture p;
    p.planes = random_bytes(picture::frame_bytes, 7);
    std::string error;
    ASSERT_TRUE(picture::write_png(path("out.png"), p, error)) << error;
    Bytes expected;
    for (int y = 0; y < picture::height; ++y) {
        expected.push_back(0);  // filter: none
        const Bytes row = reference_pack(p.planes, y);
        expected.insert(expected.end(), row.begin(), row.end());
    }
    EXPECT_EQ(image_data(path("out.png")), expected);
}

// Indexed PNGs of every depth, from the tests' own encoder: depth 4 is read
// as packed rows, the others as one index a byte.
TEST_F(PngRowsTest, IndexedPngsOfEveryDepthGiveThePlanesOfTheirIndices) {
    for (uint8_t depth : {uint8_t{1}, uint8_t{2}, uint8_t{4}, uint8_t{8}}) {
        std::mt19937 random(depth);
        const int colours = depth >= 4 ? 16 : 1 << depth;
        test::PngImage image;
        image.colour = test::PngColour::indexed;
        image.bit_depth = depth;
        image.palette.assign(colours, {0, 0, 0});
        Bytes expected(picture::frame_bytes, 0);
        for (int y = 0; y < picture::height; ++y) {
            Bytes row((picture::width * depth + 7) / 8, 0);
            for (int x = 0; x < picture::width; ++x) {
                const int colour = static_cast<int>(random() % colours);
                const int bit = x * depth;
                row[bit / 8] = static_cast<uint8_t>(row[bit / 8] | colour << (8 - depth - bit % 8));
                picture::set_pixel_of(expected.data(), x, y, colour);
            }
            image.rows.push_back(row);
        }
        const std::string file = path("indexed.png");
        test::write_png_file(file, image);
        picture::Picture p;
        p.planes.assign(picture::frame_bytes, 0x5a);
        std::string error;
        ASSERT_TRUE(picture::read_png(file, p, error)) << "depth " << int(depth) << ": " << error;
        EXPECT_EQ(p.planes, expected) << "depth " << int(depth);
    }
}

TEST_F(PngRowsTest, IndicesPastAShortPaletteAreKeptAndTheRestOfThePaletteIsZero) {
    test::PngImage image;
    image.colour = test::PngColour::indexed;
    image.bit_depth = 4;
    image.palette = {{255, 0, 0}, {0, 0, 255}};
    for (int y = 0; y < picture::height; ++y)
        image.rows.push_back(Bytes(picture::packed_row_bytes, 0x1e));
    test::write_png_file(path("short.png"), image);
    picture::Picture p;
    p.palette.fill(9);
    std::string error;
    ASSERT_TRUE(picture::read_png(path("short.png"), p, error)) << error;
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 0, 0), 1);
    EXPECT_EQ(picture::pixel_of(p.planes.data(), 639, 399), 14);
    std::array<uint8_t, 48> palette{};
    palette[1] = 15;  // entry 0: G R B
    palette[5] = 15;  // entry 1
    EXPECT_EQ(p.palette, palette);
}

}  // namespace
