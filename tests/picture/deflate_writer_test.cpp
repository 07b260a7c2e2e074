// The deflate writer, read back by zlib: every input comes back whole from a
// stream zlib takes to its end, from the empty one to inputs that need the
// longest distance, stored blocks of the largest size and many blocks; and
// the code lengths it builds fit the limit and fill the code space.
#include "picture/deflate_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "picture/huffman_code.h"

namespace {

using Bytes = std::vector<uint8_t>;

// zlib's reading of a raw stream: the bytes, when it ends exactly at the
// stream's last byte.
bool zlib_reads(const Bytes& stream, Bytes& out, size_t expected) {
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    out.assign(expected + 1, 0);
    z.next_in = const_cast<uint8_t*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int state = inflate(&z, Z_FINISH);
    out.erase(out.end() - static_cast<long>(z.avail_out), out.end());
    const bool whole = state == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return whole;
}

Bytes noise_of(size_t size, std::mt19937& random) {
    Bytes bytes(size);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

struct Input {
    std::string name;
    Bytes bytes;
    size_t row_bytes;
};

std::vector<Input> inputs() {
    std::mt19937 random(5);
    std::vector<Input> out;
    out.push_back({"empty", {}, 321});
    out.push_back({"one byte", {7}, 321});
    out.push_back({"three bytes", {1, 2, 3}, 321});
    out.push_back({"a long run", Bytes(100000, 0x44), 321});
    // 300 bytes again 32768 bytes later (the longest distance) and one
    // further, a run between them.
    for (size_t distance : {size_t{32768}, size_t{32769}}) {
        Bytes far(distance + 300, 0);
        const Bytes start = noise_of(300, random);
        std::copy(start.begin(), start.end(), far.begin());
        std::copy(start.begin(), start.end(), far.begin() + static_cast<long>(distance));
        out.push_back({"repeated " + std::to_string(distance) + " bytes later", far, 0});
    }
    // Only literals: stored blocks, one for each block's worth of symbols.
    out.push_back({"noise", noise_of(3 * 65535 + 17, random), 321});
    // Short repeats among literals: far more symbols than one block holds.
    Bytes repeats = noise_of(200000, random);
    for (size_t i = 4; i < repeats.size(); ++i) {
        if (random() % 3 != 0) repeats[i] = repeats[i - 1 - random() % 4];
    }
    out.push_back({"short repeats", repeats, 321});
    // Rows that repeat the one above now and then.
    Bytes rows = noise_of(321 * 400, random);
    for (size_t i = 321; i < rows.size(); ++i) {
        if ((i / 321) % 3 != 0) rows[i] = rows[i - 321];
    }
    out.push_back({"rows repeated", rows, 321});
    // Rows longer than the window: the row above lies too far back to copy.
    const Bytes long_row = noise_of(40000, random);
    Bytes long_rows = long_row;
    long_rows.insert(long_rows.end(), long_row.begin(), long_row.end());
    out.push_back({"rows longer than the window repeated", long_rows, 40000});
    // Flat areas with slanted edges, as a picture's rows have them: each
    // row the one above moved by a byte or two here and there, now and then
    // a few new bytes, so that the byte before, the row up and the hashed
    // places all win matches of every length.
    Bytes slanted(321 * 400, 0);
    for (size_t i = 1; i < 321; ++i)
        slanted[i] = static_cast<uint8_t>(0x11 * (i / 40 % 16));
    for (size_t row = 1; row < 400; ++row) {
        const size_t at = row * 321;
        for (size_t i = 1; i < 321; ++i) {
            const size_t from = std::min<size_t>(320, i + (i / 64 + row) % 3);
            slanted[at + i] = slanted[at - 321 + from];
            if (random() % 500 == 0) slanted[at + i] = static_cast<uint8_t>(random());
        }
    }
    out.push_back({"slanted edges", slanted, 321});
    // Runs whose lengths lie about the steps of the search (64 bytes at a
    // time) and the longest match, of three colours, each row the one above
    // or runs of its own: the byte before, the row up and the hashed place
    // each win long matches that end anywhere.
    Bytes runs(321 * 300, 0);
    const size_t run_lengths[] = {1,   2,   3,   4,   63,  64,  65,  127, 128,
                                  129, 191, 192, 193, 255, 256, 257, 258, 259};
    for (size_t at = 0; at < runs.size();) {
        if (at >= 321 && random() % 4 == 0) {
            const size_t copied = std::min<size_t>(runs.size() - at, 1 + random() % 400);
            for (size_t i = 0; i < copied; ++i)
                runs[at + i] = runs[at + i - 321];
            at += copied;
            continue;
        }
        const size_t length =
            std::min(runs.size() - at, run_lengths[random() % std::size(run_lengths)]);
        std::fill_n(runs.begin() + static_cast<long>(at), length,
                    static_cast<uint8_t>(random() % 3));
        at += length;
    }
    out.push_back({"runs about the search's steps", runs, 321});
    // Two colours at random in short rows: matches of a few bytes at the
    // byte before, the row up and hashed places side by side, where a hashed
    // place longer than the other two can still be shorter than a match.
    Bytes two_colours(7 * 4000);
    for (uint8_t& byte : two_colours)
        byte = static_cast<uint8_t>(random() % 2);
    out.push_back({"two colours in rows of seven", two_colours, 7});
    return out;
}

TEST(DeflateWriterTest, ZlibReadsBackEveryInputWhole) {
    for (const Input& input : inputs()) {
        Bytes stream = {0xaa};  // written after what is there
        picture::deflate_rows(input.bytes.data(), input.bytes.size(), input.row_bytes, stream);
        ASSERT_EQ(stream[0], 0xaa) << input.name;
        stream.erase(stream.begin());
        Bytes back;
        EXPECT_TRUE(zlib_reads(stream, back, input.bytes.size())) << input.name;
        EXPECT_EQ(back, input.bytes) << input.name;
        Bytes again;
        picture::deflate_rows(input.bytes.data(), input.bytes.size(), input.row_bytes, again);
        EXPECT_EQ(again, stream) << input.name << ": not the same stream again";
    }
}

// The streams themselves, which the PNG files written rely on: the same
// matches, block ends, codes and choices of stored or coded blocks give
// these bytes, on every processor (the portable forms of the search are
// held to them too).
TEST(DeflateWriterTest, GivesTheStreamsItAlwaysGave) {
    struct Pinned {
        const char* name;
        size_t size;
        uint32_t crc;
    };
    const Pinned pinned[] = {
        {"empty", 5, 0x4564cc52},
        {"one byte", 6, 0xf5e46dbd},
        {"three bytes", 8, 0x615c27c8},
        {"a long run", 115, 0xe9d91f27},
        {"repeated 32768 bytes later", 432, 0xd30e578b},
        {"repeated 32769 bytes later", 706, 0xd2816c89},
        {"noise", 196687, 0x77310c87},
        {"short repeats", 171203, 0x400a7ad2},
        {"rows repeated", 44057, 0xefc7d64c},
        {"rows longer than the window repeated", 80025, 0x1d71cf38},
        {"slanted edges", 7370, 0xaecefbb7},
        {"runs about the search's steps", 1250, 0x6c933ef9},
        {"two colours in rows of seven", 6738, 0xa63adbd3},
    };
    const std::vector<Input> all = inputs();
    ASSERT_EQ(std::size(pinned), all.size());
    for (size_t n = 0; n < all.size(); ++n) {
        const Input& input = all[n];
        Bytes stream;
        picture::deflate_rows(input.bytes.data(), input.bytes.size(), input.row_bytes, stream);
        const auto crc =
            static_cast<uint32_t>(crc32(0, stream.data(), static_cast<uInt>(stream.size())));
        EXPECT_EQ(input.name, pinned[n].name);
        EXPECT_EQ(stream.size(), pinned[n].size) << input.name;
        EXPECT_EQ(crc, pinned[n].crc) << input.name;
    }
}

// The lengths' share of the code space, in units of the longest code: a
// complete code fills 2^longest exactly.
uint64_t space_used(const std::vector<uint8_t>& lengths, int longest) {
    uint64_t used = 0;
    for (uint8_t length : lengths) {
        if (length > 0) used += uint64_t{1} << (longest - length);
    }
    return used;
}

TEST(HuffmanCodeTest, LengthsStayWithinTheLimitAndFillTheCodeSpace) {
    // Fibonacci frequencies would make a tree 29 levels deep.
    std::vector<uint32_t> fibonacci(30);
    fibonacci[0] = fibonacci[1] = 1;
    for (size_t i = 2; i < fibonacci.size(); ++i)
        fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
    std::vector<uint32_t> one_used(19, 0);
    one_used[7] = 40;
    std::vector<uint32_t> none_used(30, 0);
    std::vector<uint32_t> even(286, 3);
    struct Case {
        const char* name;
        std::vector<uint32_t> frequencies;
        int longest;
    };
    const Case cases[] = {{"fibonacci, 15", fibonacci, 15},
                          {"fibonacci, 7", fibonacci, 7},
                          {"one symbol used", one_used, 7},
                          {"none used", none_used, 15},
                          {"all alike", even, 15}};
    for (const Case& c : cases) {
        std::vector<uint8_t> lengths(c.frequencies.size());
        picture::huffman_lengths(c.frequencies.data(), c.frequencies.size(), c.longest,
                                 lengths.data());
        EXPECT_EQ(space_used(lengths, c.longest), uint64_t{1} << c.longest) << c.name;
        for (size_t s = 0; s < lengths.size(); ++s) {
            EXPECT_LE(lengths[s], c.longest) << c.name << " symbol " << s;
            if (c.frequencies[s] > 0) {
                EXPECT_GT(lengths[s], 0) << c.name << " symbol " << s;
            }
        }
    }
}

}  // namespace
