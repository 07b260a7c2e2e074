#include "picture/plane_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "picture/avx2.h"

#if defined(__SSE2__) && !defined(SMOOTH98_PORTABLE_ONLY)
#define SMOOTH98_PLANE_ROWS_SSE2 1
#include <emmintrin.h>
#endif
#if defined(SMOOTH98_AVX2)
#include <immintrin.h>
#endif

namespace picture {

namespace {

// The four plane bytes of eight pixels, I R G B from the lowest byte up, and
// the four packed bytes of the same pixels (first pixel in the high half of
// the lowest byte) hold the same 32 bits in another order: a bit's place in
// the word is a 5-bit number, 3 bits for the pixel and 2 for the plane, and
// going from one order to the other exchanges the digits of that number.
// Each exchange of two digits is a delta swap, so three of them turn one
// word into the other, and the same three in reverse order turn it back:
// first the pixel's lowest digit goes up to the top of its half byte, then
// the other two pixel digits, inverted, change place with the two plane
// digits, inverted. The masks are those of one word, twice for two words.
constexpr uint64_t half_byte_mask = 0x0a0a0a0a'0a0a0a0a;
constexpr int half_byte_shift = 3;
constexpr uint64_t high_digit_mask = 0x00005555'00005555;
constexpr int high_digit_shift = 17;
constexpr uint64_t low_digit_mask = 0x00330033'00330033;
constexpr int low_digit_shift = 10;

// The bits at the places in `mask` exchanged with the bits `shift` places
// above them.
constexpr uint64_t delta_swap(uint64_t word, uint64_t mask, int shift) {
    const uint64_t moved = ((word >> shift) ^ word) & mask;
    return word ^ moved ^ (moved << shift);
}

constexpr uint64_t packed_of_planes(uint64_t words) {
    words = delta_swap(words, half_byte_mask, half_byte_shift);
    words = delta_swap(words, high_digit_mask, high_digit_shift);
    return delta_swap(words, low_digit_mask, low_digit_shift);
}

constexpr uint64_t planes_of_packed(uint64_t words) {
    words = delta_swap(words, low_digit_mask, low_digit_shift);
    words = delta_swap(words, high_digit_mask, high_digit_shift);
    return delta_swap(words, half_byte_mask, half_byte_shift);
}

static_assert(packed_of_planes(0x80000000) == 0x00000010, "pixel 0, plane B");
static_assert(packed_of_planes(0x00008000) == 0x00000020, "pixel 0, plane R");
static_assert(packed_of_planes(0x00800000) == 0x00000040, "pixel 0, plane G");
static_assert(packed_of_planes(0x00000080) == 0x00000080, "pixel 0, plane I");
static_assert(packed_of_planes(0x00000001) == 0x08000000, "pixel 7, plane I");
static_assert(planes_of_packed(packed_of_planes(0x12345678'9abcdef0)) == 0x12345678'9abcdef0);

#if defined(SMOOTH98_PLANE_ROWS_SSE2)

// The same on four words at a time.
__m128i delta_swap(__m128i words, uint64_t mask, int shift) {
    const __m128i lanes = _mm_set1_epi64x(static_cast<long long>(mask));
    const __m128i count = _mm_cvtsi32_si128(shift);
    const __m128i moved = _mm_and_si128(_mm_xor_si128(_mm_srl_epi64(words, count), words), lanes);
    return _mm_xor_si128(words, _mm_xor_si128(moved, _mm_sll_epi64(moved, count)));
}

__m128i packed_of_planes(__m128i words) {
    words = delta_swap(words, half_byte_mask, half_byte_shift);
    words = delta_swap(words, high_digit_mask, high_digit_shift);
    return delta_swap(words, low_digit_mask, low_digit_shift);
}

__m128i load(const uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

void store(uint8_t* bytes, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value);
}

// Sixteen bytes of each plane at a time: interleaved into the words of
// sixteen groups of eight pixels, turned into their packed bytes.
void pack_planes(const uint8_t* b, const uint8_t* r, const uint8_t* g, const uint8_t* i,
                 uint8_t* row) {
    for (size_t byte = 0; byte < row_bytes; byte += 16) {
        const __m128i b16 = load(b + byte);
        const __m128i r16 = load(r + byte);
        const __m128i g16 = load(g + byte);
        const __m128i i16 = load(i + byte);
        const __m128i ir_low = _mm_unpacklo_epi8(i16, r16);
        const __m128i ir_high = _mm_unpackhi_epi8(i16, r16);
        const __m128i gb_low = _mm_unpacklo_epi8(g16, b16);
        const __m128i gb_high = _mm_unpackhi_epi8(g16, b16);
        uint8_t* out = row + 4 * byte;
        store(out, packed_of_planes(_mm_unpacklo_epi16(ir_low, gb_low)));
        store(out + 16, packed_of_planes(_mm_unpackhi_epi16(ir_low, gb_low)));
        store(out + 32, packed_of_planes(_mm_unpacklo_epi16(ir_high, gb_high)));
        store(out + 48, packed_of_planes(_mm_unpackhi_epi16(ir_high, gb_high)));
    }
}

// Sixteen packed bytes at a time: the bytes of each group of four put in
// reverse order, then their halves spread to a byte each, low half first, so
// that the 32 pixels lie in groups of eight, each group last pixel first; bit
// p of every byte, moved to the top of its byte and gathered, is then the
// plane-p byte of each group (its first pixel in bit 7). Plane I's bit is
// moved up first, each next plane's one more (a byte added to itself).
void unpack_planes(const uint8_t* row, uint8_t* b, uint8_t* r, uint8_t* g, uint8_t* i) {
    uint8_t* const planes[plane_count] = {b, r, g, i};
    const __m128i low_halves = _mm_set1_epi8(0x0f);
    for (size_t byte = 0; byte < row_bytes; byte += 4) {
        __m128i packed = load(row + 4 * byte);
        packed = _mm_shufflelo_epi16(packed, _MM_SHUFFLE(2, 3, 0, 1));
        packed = _mm_shufflehi_epi16(packed, _MM_SHUFFLE(2, 3, 0, 1));
        packed = _mm_or_si128(_mm_srli_epi16(packed, 8), _mm_slli_epi16(packed, 8));
        const __m128i left = _mm_and_si128(_mm_srli_epi16(packed, 4), low_halves);
        const __m128i right = _mm_and_si128(packed, low_halves);
        __m128i first = _mm_slli_epi16(_mm_unpacklo_epi8(right, left), 4);
        __m128i second = _mm_slli_epi16(_mm_unpackhi_epi8(right, left), 4);
        for (int plane = plane_count - 1; plane >= 0; --plane) {
            const auto bits = static_cast<uint32_t>(_mm_movemask_epi8(first)) |
                              static_cast<uint32_t>(_mm_movemask_epi8(second)) << 16;
            std::memcpy(planes[plane] + byte, &bits, sizeof bits);
            first = _mm_add_epi8(first, first);
            second = _mm_add_epi8(second, second);
        }
    }
}

static_assert(row_bytes % 16 == 0);

#else

// Two bytes of each plane at a time, as two words side by side.
void pack_planes(const uint8_t* b, const uint8_t* r, const uint8_t* g, const uint8_t* i,
                 uint8_t* row) {
    for (size_t byte = 0; byte < row_bytes; byte += 2) {
        uint64_t words = 0;
        for (size_t k = 0; k < 2; ++k) {
            words |= (uint64_t{i[byte + k]} | uint64_t{r[byte + k]} << 8 |
                      uint64_t{g[byte + k]} << 16 | uint64_t{b[byte + k]} << 24)
                     << (32 * k);
        }
        words = packed_of_planes(words);
        for (size_t k = 0; k < 8; ++k)
            row[4 * byte + k] = static_cast<uint8_t>(words >> (8 * k));
    }
}

void unpack_planes(const uint8_t* row, uint8_t* b, uint8_t* r, uint8_t* g, uint8_t* i) {
    for (size_t byte = 0; byte < row_bytes; byte += 2) {
        uint64_t words = 0;
        for (size_t k = 0; k < 8; ++k)
            words |= uint64_t{row[4 * byte + k]} << (8 * k);
        words = planes_of_packed(words);
        for (size_t k = 0; k < 2; ++k) {
            const uint64_t word = words >> (32 * k);
            i[byte + k] = static_cast<uint8_t>(word);
            r[byte + k] = static_cast<uint8_t>(word >> 8);
            g[byte + k] = static_cast<uint8_t>(word >> 16);
            b[byte + k] = static_cast<uint8_t>(word >> 24);
        }
    }
}

static_assert(row_bytes % 2 == 0);

#endif

#if defined(SMOOTH98_AVX2)

SMOOTH98_AVX2_FUNCTION __m256i load32(const uint8_t* bytes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

SMOOTH98_AVX2_FUNCTION void store32(uint8_t* bytes, __m256i value) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes), value);
}

// The packed bits of two pixels of plane `plane`: of the four pixels of a
// half of a plane byte (the first in bit 3), the first two (first == true)
// or the last two, the first of them at bit 4 + plane and the other at bit
// plane of their packed byte. Sixteen entries, once in each 16-byte half.
SMOOTH98_AVX2_FUNCTION __m256i pair_table(int plane, bool first) {
    alignas(32) uint8_t table[32];
    for (int half = 0; half < 16; ++half) {
        const int pair = first ? half >> 2 : half & 3;
        table[half] = table[half + 16] =
            static_cast<uint8_t>(((pair >> 1) << 4 | (pair & 1)) << plane);
    }
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(table));
}

// 32 bytes of each plane at a time, by table: each half of a plane byte
// gives its pixels' bits in two packed bytes, one byte shuffle each, and the
// four planes' bits are or-ed together (fewer operations than the SSE2
// form's delta swaps, which AVX2 would do only twice as wide). The four
// packed bytes of each plane byte are then interleaved; the interleaves work
// inside each 16-byte half, so the packed bytes of plane bytes 0-3 and 16-19
// come out in one register, and the halves are put back in row order as
// they are stored. A row's 80 bytes take three steps, the last one 16 bytes
// back (the 64 packed bytes it writes twice get the same values again).
SMOOTH98_AVX2_FUNCTION void pack_planes_avx2(const uint8_t* b, const uint8_t* r, const uint8_t* g,
                                             const uint8_t* i, uint8_t* row) {
    const uint8_t* const planes[plane_count] = {b, r, g, i};
    __m256i first_pairs[plane_count];
    __m256i last_pairs[plane_count];
    for (int plane = 0; plane < plane_count; ++plane) {
        first_pairs[plane] = pair_table(plane, true);
        last_pairs[plane] = pair_table(plane, false);
    }
    const __m256i low_halves = _mm256_set1_epi8(0x0f);
    for (size_t step = 0; step < row_bytes; step += 32) {
        const size_t byte = std::min<size_t>(step, row_bytes - 32);
        // The packed bytes 0, 1, 2, 3 of each plane byte.
        __m256i packed[4] = {};
        for (int plane = 0; plane < plane_count; ++plane) {
            const __m256i bytes = load32(planes[plane] + byte);
            const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), low_halves);
            const __m256i low = _mm256_and_si256(bytes, low_halves);
            packed[0] = _mm256_or_si256(packed[0], _mm256_shuffle_epi8(first_pairs[plane], high));
            packed[1] = _mm256_or_si256(packed[1], _mm256_shuffle_epi8(last_pairs[plane], high));
            packed[2] = _mm256_or_si256(packed[2], _mm256_shuffle_epi8(first_pairs[plane], low));
            packed[3] = _mm256_or_si256(packed[3], _mm256_shuffle_epi8(last_pairs[plane], low));
        }
        const __m256i bytes01_low = _mm256_unpacklo_epi8(packed[0], packed[1]);
        const __m256i bytes01_high = _mm256_unpackhi_epi8(packed[0], packed[1]);
        const __m256i bytes23_low = _mm256_unpacklo_epi8(packed[2], packed[3]);
        const __m256i bytes23_high = _mm256_unpackhi_epi8(packed[2], packed[3]);
        // Plane bytes 0-3 | 16-19, 4-7 | 20-23, 8-11 | 24-27, 12-15 | 28-31.
        const __m256i words0 = _mm256_unpacklo_epi16(bytes01_low, bytes23_low);
        const __m256i words1 = _mm256_unpackhi_epi16(bytes01_low, bytes23_low);
        const __m256i words2 = _mm256_unpacklo_epi16(bytes01_high, bytes23_high);
        const __m256i words3 = _mm256_unpackhi_epi16(bytes01_high, bytes23_high);
        uint8_t* out = row + 4 * byte;
        store32(out, _mm256_permute2x128_si256(words0, words1, 0x20));
        store32(out + 32, _mm256_permute2x128_si256(words2, words3, 0x20));
        store32(out + 64, _mm256_permute2x128_si256(words0, words1, 0x31));
        store32(out + 96, _mm256_permute2x128_si256(words2, words3, 0x31));
    }
}

// As the SSE2 form, 32 packed bytes at a time, with one byte shuffle for the
// reversal of each group of four. The spreading works inside each 16-byte
// half, so the packed bytes' quarters are put in the order 0 2 1 3 first:
// the low halves then spread to pixels 0-31, the high halves to 32-63, and
// each plane gets eight bytes in one store.
SMOOTH98_AVX2_FUNCTION void unpack_planes_avx2(const uint8_t* row, uint8_t* b, uint8_t* r,
                                               uint8_t* g, uint8_t* i) {
    uint8_t* const planes[plane_count] = {b, r, g, i};
    const __m256i reverse_groups =
        _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                         4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m256i high_halves = _mm256_set1_epi8(static_cast<char>(0xf0));
    for (size_t byte = 0; byte < row_bytes; byte += 8) {
        __m256i packed = _mm256_permute4x64_epi64(load32(row + 4 * byte), _MM_SHUFFLE(3, 1, 2, 0));
        packed = _mm256_shuffle_epi8(packed, reverse_groups);
        const __m256i left = _mm256_and_si256(packed, high_halves);
        const __m256i right = _mm256_and_si256(_mm256_slli_epi16(packed, 4), high_halves);
        __m256i first = _mm256_unpacklo_epi8(right, left);
        __m256i second = _mm256_unpackhi_epi8(right, left);
        for (int plane = plane_count - 1; plane >= 0; --plane) {
            const uint64_t bits = static_cast<uint32_t>(_mm256_movemask_epi8(first)) |
                                  uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(second))}
                                      << 32;
            std::memcpy(planes[plane] + byte, &bits, sizeof bits);
            first = _mm256_add_epi8(first, first);
            second = _mm256_add_epi8(second, second);
        }
    }
}

static_assert(row_bytes % 8 == 0 && row_bytes >= 32);

#endif

#if defined(SMOOTH98_AVX2) && !defined(SMOOTH98_NO_AVX512)
#define SMOOTH98_AVX512_GFNI 1
#define SMOOTH98_AVX512_GFNI_FUNCTION __attribute__((target("avx512f,avx512bw,avx512vbmi,gfni")))

// The plane bytes of a group of eight pixels are the transposed 8x8 bit
// matrix of its pixels one a byte: 32 packed bytes at a time (eight groups),
// each packed byte's halves are spread to a byte each, first pixel first, so
// that each group lies in one 64-bit lane; the affine transform over GF(2)
// with the lane as its matrix and byte p of the vector transformed 1 << p
// gives in byte p bit p of each pixel, the first pixel in bit 7, which is
// the plane-p byte of the group. One byte permutation then puts each
// plane's eight bytes side by side.
// pack_planes_gfni's two byte permutations: the lanes of groups 0-7 and of
// groups 8-15 of sixteen, each lane I G R B and then the same doubled, from
// sources whose bytes 0-15 are plane B, 16-31 R, 32-47 G, 48-63 I and 64 on
// the same doubled.
constexpr std::array<std::array<uint8_t, 64>, 2> make_pack_lanes() {
    std::array<std::array<uint8_t, 64>, 2> lanes{};
    for (size_t half = 0; half < 2; ++half) {
        for (size_t group = 0; group < 8; ++group) {
            for (size_t k = 0; k < 8; ++k) {
                const size_t plane = 3 - k % 4;
                const size_t source = (k < 4 ? 0 : 64) + plane * 16 + half * 8 + group;
                lanes[half][group * 8 + k] = static_cast<uint8_t>(source);
            }
        }
    }
    return lanes;
}
alignas(64) constexpr std::array<std::array<uint8_t, 64>, 2> pack_lanes = make_pack_lanes();

// unpack_planes_gfni's byte permutation: plane p's byte of group k, which
// the transform leaves in byte 8k + p, to byte 8p + k.
constexpr std::array<uint8_t, 64> make_plane_order() {
    std::array<uint8_t, 64> order{};
    for (size_t plane = 0; plane < plane_count; ++plane) {
        for (size_t group = 0; group < 8; ++group)
            order[plane * 8 + group] = static_cast<uint8_t>(group * 8 + plane);
    }
    return order;
}
alignas(64) constexpr std::array<uint8_t, 64> plane_order = make_plane_order();

// The reverse for packing: byte m of the transform of a lane whose bytes are
// planes I G R B of a group and then the same shifted up a bit (pixel m + 1
// where pixel m was), with byte m of the vector transformed 1 << (7 - m),
// holds pixel m in its high half and pixel m + 1 in its low half: the even
// bytes are the group's packed bytes. Sixteen groups a step: the lanes of
// eight groups are gathered from the four planes' bytes and their doubles
// by one two-source byte permutation each.
SMOOTH98_AVX512_GFNI_FUNCTION void pack_planes_gfni(const uint8_t* b, const uint8_t* r,
                                                    const uint8_t* g, const uint8_t* i,
                                                    uint8_t* row) {
    const __m512i pixel_bits = _mm512_set1_epi64(0x0102040810204080);
    const __m512i first_lanes = _mm512_load_si512(pack_lanes[0].data());
    const __m512i second_lanes = _mm512_load_si512(pack_lanes[1].data());
    for (size_t byte = 0; byte < row_bytes; byte += 16) {
        const __m256i br =
            _mm256_inserti128_si256(_mm256_castsi128_si256(load(b + byte)), load(r + byte), 1);
        const __m256i gi =
            _mm256_inserti128_si256(_mm256_castsi128_si256(load(g + byte)), load(i + byte), 1);
        const __m512i planes =
            _mm512_maskz_inserti64x4(~__mmask8{0}, _mm512_castsi256_si512(br), gi, 1);
        const __m512i doubled = _mm512_add_epi8(planes, planes);
        const __m512i low = _mm512_permutex2var_epi8(planes, first_lanes, doubled);
        const __m512i high = _mm512_permutex2var_epi8(planes, second_lanes, doubled);
        const __m512i low_pixels = _mm512_gf2p8affine_epi64_epi8(pixel_bits, low, 0);
        const __m512i high_pixels = _mm512_gf2p8affine_epi64_epi8(pixel_bits, high, 0);
        uint8_t* out = row + 4 * byte;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                            _mm512_maskz_cvtepi16_epi8(~__mmask32{0}, low_pixels));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32),
                            _mm512_maskz_cvtepi16_epi8(~__mmask32{0}, high_pixels));
    }
}

SMOOTH98_AVX512_GFNI_FUNCTION void unpack_planes_gfni(const uint8_t* row, uint8_t* b, uint8_t* r,
                                                      uint8_t* g, uint8_t* i) {
    const __m512i plane_bits = _mm512_set1_epi64(0x08040201);
    const __m512i by_plane = _mm512_load_si512(plane_order.data());
    const __m512i low_halves = _mm512_set1_epi16(0x000f);
    for (size_t byte = 0; byte < row_bytes; byte += 8) {
        const __m512i packed = _mm512_maskz_cvtepu8_epi16(
            ~__mmask32{0}, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 4 * byte)));
        const __m512i pixels =
            _mm512_or_si512(_mm512_srli_epi16(packed, 4),
                            _mm512_slli_epi16(_mm512_and_si512(packed, low_halves), 8));
        const __m512i planes = _mm512_gf2p8affine_epi64_epi8(plane_bits, pixels, 0);
        // (The masked forms of the permutation and the extraction: GCC takes
        // the unmasked ones' undefined sources for uninitialised values.)
        const __m512i by_plane_bytes =
            _mm512_maskz_permutexvar_epi8(~__mmask64{0}, by_plane, planes);
        const __m256i four_planes = _mm512_maskz_extracti64x4_epi64(0xff, by_plane_bytes, 0);
        const __m128i b_and_r = _mm256_castsi256_si128(four_planes);
        const __m128i g_and_i = _mm256_extracti128_si256(four_planes, 1);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(b + byte), b_and_r);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(r + byte),
                         _mm_unpackhi_epi64(b_and_r, b_and_r));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(g + byte), g_and_i);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(i + byte),
                         _mm_unpackhi_epi64(g_and_i, g_and_i));
    }
}

#endif

}  // namespace

void pack_row(const uint8_t* planes, int y, uint8_t* row) {
    const uint8_t* b = planes + static_cast<size_t>(y) * row_bytes;
#if defined(SMOOTH98_AVX512_GFNI)
    if (processor_has_avx512_gfni())
        return pack_planes_gfni(b, b + plane_bytes, b + 2 * plane_bytes, b + 3 * plane_bytes, row);
#endif
#if defined(SMOOTH98_AVX2)
    if (processor_has_avx2())
        return pack_planes_avx2(b, b + plane_bytes, b + 2 * plane_bytes, b + 3 * plane_bytes, row);
#endif
    pack_planes(b, b + plane_bytes, b + 2 * plane_bytes, b + 3 * plane_bytes, row);
}

void unpack_row(const uint8_t* row, uint8_t* planes, int y) {
    uint8_t* b = planes + static_cast<size_t>(y) * row_bytes;
#if defined(SMOOTH98_AVX512_GFNI)
    if (processor_has_avx512_gfni())
        return unpack_planes_gfni(row, b, b + plane_bytes, b + 2 * plane_bytes,
                                  b + 3 * plane_bytes);
#endif
#if defined(SMOOTH98_AVX2)
    if (processor_has_avx2())
        return unpack_planes_avx2(row, b, b + plane_bytes, b + 2 * plane_bytes,
                                  b + 3 * plane_bytes);
#endif
    unpack_planes(row, b, b + plane_bytes, b + 2 * plane_bytes, b + 3 * plane_bytes);
}

}  // namespace picture
