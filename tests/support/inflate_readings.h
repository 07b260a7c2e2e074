// One deflate stream read two ways, by the picture library's inflater and by
// zlib's raw inflate with a 32 KiB window (which the PNG library reads
// with), for comparing: whether each takes the stream, the bytes it gives,
// and where the stream ends.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/inflater.h"

namespace test {

struct Reading {
    bool taken = false;
    std::vector<uint8_t> bytes;
    size_t used = 0;
};

inline Reading inflated_here(const std::vector<uint8_t>& stream, size_t most) {
    Reading r;
    r.taken = picture::inflate_stream(
        stream.data(), stream.size(), most,
        [&](const uint8_t* bytes, size_t size) {
            r.bytes.insert(r.bytes.end(), bytes, bytes + size);
            return true;
        },
        r.used);
    return r;
}

// zlib with room for one byte more than `most`: taken when the stream ends
// within it.
inline Reading zlibs(const std::vector<uint8_t>& stream, size_t most) {
    Reading r;
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return r;
    r.bytes.assign(most + 1, 0);
    z.next_in = const_cast<uint8_t*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = r.bytes.data();
    z.avail_out = static_cast<uInt>(r.bytes.size());
    const int state = inflate(&z, Z_FINISH);
    r.bytes.resize(r.bytes.size() - z.avail_out);
    r.used = stream.size() - z.avail_in;
    r.taken = state == Z_STREAM_END && r.bytes.size() <= most;
    inflateEnd(&z);
    return r;
}

// zlib's deflate stream of `bytes` at this level, window (negative: raw
// deflate, no zlib wrapper), memory level and strategy.
inline std::vector<uint8_t> deflated_by_zlib(const std::vector<uint8_t>& bytes, int level,
                                             int window_bits, int memory, int strategy) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, window_bits, memory, strategy) != Z_OK) return {};
    std::vector<uint8_t> stream(deflateBound(&z, static_cast<uLong>(bytes.size())));
    z.next_in = const_cast<uint8_t*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = stream.data();
    z.avail_out = static_cast<uInt>(stream.size());
    const bool ended = deflate(&z, Z_FINISH) == Z_STREAM_END;
    stream.resize(ended ? z.total_out : 0);
    deflateEnd(&z);
    return stream;
}

// Alike as far as a reader can tell: both refuse, or both take the stream
// with the same bytes and the same end.
inline bool alike(const Reading& here, const Reading& zlib) {
    if (here.taken != zlib.taken) return false;
    return !here.taken || (here.bytes == zlib.bytes && here.used == zlib.used);
}

}  // namespace test
