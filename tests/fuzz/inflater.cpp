// A deflate stream of any bytes, read by the picture library's inflater and
// by zlib's raw inflate: both refuse it, or both take it with the same bytes
// and the same end. The first two bytes of the input give the most it may
// inflate to (in steps of 4 bytes; FFFFh: 256 KiB, enough for the window
// to move on several times), the rest is the stream.
// The PNG target reaches the inflater only through chunks whose checksums
// hold; this one gives it every stream.
#include <zlib.h>

#include <string>

#include "fuzz/fuzz_target.h"
#include "support/inflate_readings.h"

namespace {

constexpr size_t unlimited = size_t{256} << 10;

size_t most_bytes(const uint8_t* data) {
    const size_t limit = data[0] | size_t{data[1]} << 8;
    return limit == 0xffff ? unlimited : limit * 4;
}

// A raw deflate stream of `bytes` at this level and strategy, after the two
// bytes of its limit.
fuzz::Input deflated(const std::string& bytes, int level, int strategy, uint16_t limit) {
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy);
    fuzz::Input out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 2);
    out[0] = static_cast<uint8_t>(limit & 0xff);
    out[1] = static_cast<uint8_t>(limit >> 8);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data() + 2;
    z.avail_out = static_cast<uInt>(out.size() - 2);
    deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

namespace fuzz {

std::vector<Input> seeds() {
    std::string rows;
    for (int y = 0; y < 40; ++y) {
        rows += static_cast<char>(y % 5);
        for (int x = 0; x < 320; ++x)
            rows += static_cast<char>(((x + y) / 24 % 3) * 0x11);
    }
    std::string text;
    for (int n = 0; n < 200; ++n)
        text += "line " + std::to_string(n * 7919 % 1000) + " of the text\n";
    std::string mixed;
    uint32_t state = 1;
    for (int n = 0; n < 3000; ++n) {
        state = state * 1664525u + 1013904223u;
        mixed += static_cast<char>(n % 100 < 60 ? 'a' + n % 3 : static_cast<int>(state >> 24));
    }
    return {
        deflated(rows, 1, Z_DEFAULT_STRATEGY, 0xffff),
        deflated(rows, 9, Z_DEFAULT_STRATEGY, 0xffff),
        deflated(rows, 6, Z_RLE, 0xffff),
        deflated(text, 6, Z_FIXED, 0xffff),
        deflated(text, 6, Z_HUFFMAN_ONLY, 0xffff),
        deflated(mixed, 0, Z_DEFAULT_STRATEGY, 0xffff),  // stored blocks
        deflated(mixed, 9, Z_DEFAULT_STRATEGY, 100),     // longer than its limit
        deflated("", 6, Z_DEFAULT_STRATEGY, 0xffff),
    };
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t most = most_bytes(data);
    const fuzz::Input stream(data + 2, data + size);
    const test::Reading here = test::inflated_here(stream, most);
    const test::Reading zlib = test::zlibs(stream, most);
    FUZZ_CHECK(here.taken == zlib.taken);
    FUZZ_CHECK(test::alike(here, zlib));
    if (here.taken) FUZZ_CHECK(here.bytes.size() <= most && here.used <= stream.size());
    return 0;
}
