#include "picture/adler32.h"

#include <zlib.h>

#include <algorithm>

#include "picture/avx2.h"

#if defined(__SSE2__) && !defined(SMOOTH98_PORTABLE_ONLY)
#include <emmintrin.h>
#endif
#if defined(SMOOTH98_AVX2)
#include <immintrin.h>
#endif

namespace picture {

namespace {

#if defined(__SSE2__) && !defined(SMOOTH98_PORTABLE_ONLY)

constexpr uint32_t modulus = 65521;

constexpr size_t block_bytes = 32;
// Blocks summed between two reductions: each 16-bit column sum below stays
// under 32768, which the signed multiply at the end takes.
constexpr size_t blocks_per_run = 128;

uint64_t lane_sum(__m128i lanes) {
    alignas(16) uint32_t parts[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(parts), lanes);
    return uint64_t{parts[0]} + parts[1] + parts[2] + parts[3];
}

// Over `blocks` blocks of 32 bytes from (a, b): a gains the sum of the bytes,
// b gains 32 a for every block plus each byte times its distance from the
// block's end. sums: the bytes of the blocks so far; before: the sum of
// `sums` as each block began, which b takes 32 times; columns: the bytes at
// each place of the blocks, added up, so that they are multiplied by their
// distances once at the end.
void add_blocks(uint32_t& a, uint32_t& b, const uint8_t* bytes, size_t blocks) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    __m128i before = zero;
    __m128i columns[4] = {zero, zero, zero, zero};
    for (size_t n = 0; n < blocks; ++n, bytes += block_bytes) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16));
        before = _mm_add_epi32(before, sums);
        sums = _mm_add_epi32(sums,
                             _mm_add_epi32(_mm_sad_epu8(first, zero), _mm_sad_epu8(second, zero)));
        columns[0] = _mm_add_epi16(columns[0], _mm_unpacklo_epi8(first, zero));
        columns[1] = _mm_add_epi16(columns[1], _mm_unpackhi_epi8(first, zero));
        columns[2] = _mm_add_epi16(columns[2], _mm_unpacklo_epi8(second, zero));
        columns[3] = _mm_add_epi16(columns[3], _mm_unpackhi_epi8(second, zero));
    }
    const __m128i weighted = _mm_add_epi32(
        _mm_add_epi32(_mm_madd_epi16(columns[0], _mm_set_epi16(25, 26, 27, 28, 29, 30, 31, 32)),
                      _mm_madd_epi16(columns[1], _mm_set_epi16(17, 18, 19, 20, 21, 22, 23, 24))),
        _mm_add_epi32(_mm_madd_epi16(columns[2], _mm_set_epi16(9, 10, 11, 12, 13, 14, 15, 16)),
                      _mm_madd_epi16(columns[3], _mm_set_epi16(1, 2, 3, 4, 5, 6, 7, 8))));
    const uint64_t new_b = b + uint64_t{block_bytes} * blocks * a + block_bytes * lane_sum(before) +
                           lane_sum(weighted);
    a = static_cast<uint32_t>((a + lane_sum(sums)) % modulus);
    b = static_cast<uint32_t>(new_b % modulus);
}

#endif

#if defined(SMOOTH98_AVX2)

SMOOTH98_AVX2_FUNCTION uint64_t lane_sum(__m256i lanes) {
    return lane_sum(
        _mm_add_epi32(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1)));
}

// The same with a block in one 32-byte load. The byte interleaves work inside
// each 16-byte half: the low columns hold the block's bytes 0-7 and 16-23,
// the high columns 8-15 and 24-31, and their weights are set so.
SMOOTH98_AVX2_FUNCTION void add_blocks_avx2(uint32_t& a, uint32_t& b, const uint8_t* bytes,
                                            size_t blocks) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i sums = zero;
    __m256i before = zero;
    __m256i low_columns = zero;
    __m256i high_columns = zero;
    for (size_t n = 0; n < blocks; ++n, bytes += block_bytes) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        before = _mm256_add_epi32(before, sums);
        sums = _mm256_add_epi32(sums, _mm256_sad_epu8(block, zero));
        low_columns = _mm256_add_epi16(low_columns, _mm256_unpacklo_epi8(block, zero));
        high_columns = _mm256_add_epi16(high_columns, _mm256_unpackhi_epi8(block, zero));
    }
    const __m256i weighted = _mm256_add_epi32(
        _mm256_madd_epi16(low_columns, _mm256_setr_epi16(32, 31, 30, 29, 28, 27, 26, 25, 16, 15, 14,
                                                         13, 12, 11, 10, 9)),
        _mm256_madd_epi16(high_columns, _mm256_setr_epi16(24, 23, 22, 21, 20, 19, 18, 17, 8, 7, 6,
                                                          5, 4, 3, 2, 1)));
    const uint64_t new_b = b + uint64_t{block_bytes} * blocks * a + block_bytes * lane_sum(before) +
                           lane_sum(weighted);
    a = static_cast<uint32_t>((a + lane_sum(sums)) % modulus);
    b = static_cast<uint32_t>(new_b % modulus);
}

#endif

#if defined(SMOOTH98_AVX2) && !defined(SMOOTH98_NO_AVX512)
#define SMOOTH98_ADLER_AVX512 1

constexpr size_t wide_block_bytes = 64;
// The same bytes a run as the narrower forms, whose sums stay as small.
constexpr size_t wide_blocks_per_run = blocks_per_run * block_bytes / wide_block_bytes;

#define SMOOTH98_AVX512_VNNI_FUNCTION __attribute__((target("avx512f,avx512bw,avx512vnni")))

// The sum of the lanes, taken as `Lane`s (64-bit lanes or 32-bit ones).
template <class Lane>
SMOOTH98_AVX512_VNNI_FUNCTION uint64_t lane_sum(__m512i lanes) {
    alignas(64) Lane parts[64 / sizeof(Lane)];
    _mm512_store_si512(parts, lanes);
    uint64_t total = 0;
    for (Lane part : parts)
        total += part;
    return total;
}

// The same with 64-byte blocks where the processor has AVX-512 with its
// byte dot products (VNNI): each block's bytes times their distances from
// its end are added into sixteen lanes by one instruction, so no columns are
// kept.
SMOOTH98_AVX512_VNNI_FUNCTION void add_blocks_avx512(uint32_t& a, uint32_t& b, const uint8_t* bytes,
                                                     size_t blocks) {
    const __m512i zero = _mm512_setzero_si512();
    alignas(64) int8_t distances[wide_block_bytes];
    for (size_t k = 0; k < wide_block_bytes; ++k)
        distances[k] = static_cast<int8_t>(wide_block_bytes - k);
    const __m512i weights = _mm512_load_si512(distances);
    __m512i sums = zero;
    __m512i before = zero;
    __m512i weighted = zero;
    __m512i other_weighted = zero;
    size_t n = 0;
    for (; n + 2 <= blocks; n += 2, bytes += 2 * wide_block_bytes) {
        const __m512i block = _mm512_loadu_si512(bytes);
        const __m512i next = _mm512_loadu_si512(bytes + wide_block_bytes);
        const __m512i block_sum = _mm512_sad_epu8(block, zero);
        before = _mm512_add_epi64(before, _mm512_add_epi64(sums, sums));
        before = _mm512_add_epi64(before, block_sum);
        sums = _mm512_add_epi64(sums, _mm512_add_epi64(block_sum, _mm512_sad_epu8(next, zero)));
        weighted = _mm512_dpbusd_epi32(weighted, block, weights);
        other_weighted = _mm512_dpbusd_epi32(other_weighted, next, weights);
    }
    for (; n < blocks; ++n, bytes += wide_block_bytes) {
        const __m512i block = _mm512_loadu_si512(bytes);
        before = _mm512_add_epi64(before, sums);
        sums = _mm512_add_epi64(sums, _mm512_sad_epu8(block, zero));
        weighted = _mm512_dpbusd_epi32(weighted, block, weights);
    }
    weighted = _mm512_add_epi32(weighted, other_weighted);
    const uint64_t new_b = b + uint64_t{wide_block_bytes} * blocks * a +
                           wide_block_bytes * lane_sum<uint64_t>(before) +
                           lane_sum<uint32_t>(weighted);
    a = static_cast<uint32_t>((a + lane_sum<uint64_t>(sums)) % modulus);
    b = static_cast<uint32_t>(new_b % modulus);
}

#endif

}  // namespace

uint32_t adler32_update(uint32_t adler, const uint8_t* bytes, size_t size) {
#if defined(__SSE2__) && !defined(SMOOTH98_PORTABLE_ONLY)
    uint32_t a = adler & 0xffff;
    uint32_t b = adler >> 16;
#if defined(SMOOTH98_ADLER_AVX512)
    if (processor_has_avx512_vnni()) {
        while (size >= wide_block_bytes) {
            const size_t blocks = std::min(size / wide_block_bytes, wide_blocks_per_run);
            add_blocks_avx512(a, b, bytes, blocks);
            bytes += blocks * wide_block_bytes;
            size -= blocks * wide_block_bytes;
        }
    }
#endif
    while (size >= block_bytes) {
        const size_t blocks = std::min(size / block_bytes, blocks_per_run);
#if defined(SMOOTH98_AVX2)
        if (processor_has_avx2())
            add_blocks_avx2(a, b, bytes, blocks);
        else
            add_blocks(a, b, bytes, blocks);
#else
        add_blocks(a, b, bytes, blocks);
#endif
        bytes += blocks * block_bytes;
        size -= blocks * block_bytes;
    }
    for (; size > 0; --size, ++bytes) {
        a += *bytes;
        b += a;
    }
    return (b % modulus) << 16 | (a % modulus);
#else
    return static_cast<uint32_t>(::adler32(adler, bytes, static_cast<uInt>(size)));
#endif
}

}  // namespace picture
