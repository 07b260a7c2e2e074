// A Pi file of any bytes: the reader refuses it with a reason and leaves
// its outputs as they were, or takes it as a picture on the screen whose
// pixels outside the file's width and height are colour 0 (each line twice
// for a 200-line one); a picture taken goes out through the writer and
// comes back the same (as a 200-line picture too, when it was one).
#include <algorithm>
#include <string>

#include "fuzz/fuzz_target.h"
#include "picture/pi.h"
#include "picture/plane_rows.h"

namespace {

struct Size {
    int width = 0;
    int height = 0;
    bool found = false;
};

// The width and height of the header, read as the format lays it out.
Size header_size(const uint8_t* data, size_t size) {
    size_t at = 2;
    while (at < size && data[at] != 0x1a)
        ++at;
    while (at < size && data[at] != 0)
        ++at;
    at += 1 + 8;
    if (at + 2 > size) return {};
    at += 2 + (size_t{data[at]} << 8 | data[at + 1]);
    if (at + 4 > size) return {};
    return {data[at] << 8 | data[at + 1], data[at + 2] << 8 | data[at + 3], true};
}

}  // namespace

namespace fuzz {

std::vector<Input> seeds() {
    picture::Picture stripes;
    for (int y = 0; y < picture::height; ++y) {
        for (int x = 0; x < picture::width; ++x)
            picture::set_pixel_of(stripes.planes.data(), x, y, (x / 3 + y / 5) % 16);
    }
    for (size_t i = 0; i < stripes.palette.size(); ++i)
        stripes.palette[i] = static_cast<uint8_t>(i % 16);
    const std::vector<uint8_t> whole = picture::encode_pi(stripes, {"seed"});
    const std::vector<uint8_t> half = picture::encode_pi(stripes, {""}, true);
    Input small = {'P', 'i', 0x1a, 0, 0, 0, 0, 4, 'S', 'E', 'E', 'D', 0, 0, 0, 8, 0, 2};
    small.resize(small.size() + 48, 0x77);
    small.insert(small.end(), {0x7d, 0xf5, 0x12, 0x34, 0x56, 0x78});
    Input no_palette = {'P', 'i', 'x', 0x1a, 'd', 0, 0x80, 2, 1, 4,    'S',  'E',  'E', 'D',
                        0,   3,   1,   2,    3,   0, 16,   0, 3, 0xab, 0xcd, 0xef, 0x12};
    return {{},    {'P', 'i'}, Input(whole.begin(), whole.begin() + 200), whole, half,
            small, no_palette};
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    picture::Picture read;
    picture::set_pixel_of(read.planes.data(), 5, 5, 9);
    const picture::Picture before = read;
    picture::PiComment comment{"before"};
    bool two_hundred_lines = false;
    std::string why;
    if (!picture::decode_pi(data, size, read, comment, two_hundred_lines, why)) {
        FUZZ_CHECK(!why.empty());
        FUZZ_CHECK(read.planes == before.planes && read.palette == before.palette);
        FUZZ_CHECK(comment.comment == "before" && !two_hundred_lines);
        return 0;
    }
    const Size file_size = header_size(data, size);
    FUZZ_CHECK(file_size.found);
    const int lines = two_hundred_lines ? 2 * file_size.height : file_size.height;
    uint8_t row[picture::packed_row_bytes];
    uint8_t row_above[picture::packed_row_bytes];
    for (int y = 0; y < picture::height; ++y) {
        picture::pack_row(read.planes.data(), y, row);
        for (int x = 0; x < picture::width; ++x) {
            const int colour = row[x / 2] >> (x % 2 == 0 ? 4 : 0) & 15;
            if (x >= file_size.width || y >= lines) FUZZ_CHECK(colour == 0);
        }
        if (two_hundred_lines && y % 2 == 1)
            FUZZ_CHECK(std::equal(row, row + picture::packed_row_bytes, row_above));
        std::copy(row, row + picture::packed_row_bytes, row_above);
    }
    const std::vector<uint8_t> written = picture::encode_pi(read, comment, two_hundred_lines);
    picture::Picture again;
    picture::PiComment comment_again;
    bool again_two_hundred = false;
    FUZZ_CHECK(picture::decode_pi(written.data(), written.size(), again, comment_again,
                                  again_two_hundred, why));
    FUZZ_CHECK(again.planes == read.planes && again.palette == read.palette);
    FUZZ_CHECK(again_two_hundred == two_hundred_lines);
    FUZZ_CHECK(comment_again.comment == comment.comment.substr(0, comment.comment.find('\x1a')));
    return 0;
}
