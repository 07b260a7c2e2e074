#include "picture/crc32.h"

#include <zlib.h>

#include "picture/cpu_features.h"

#if defined(SMOOTH98_X86_FEATURES) && !defined(SMOOTH98_PORTABLE_ONLY)
#define SMOOTH98_PCLMUL 1
#include <immintrin.h>
#endif

namespace picture {

namespace {

#if defined(SMOOTH98_PCLMUL)

// The bit-reflected CRC-32 polynomial's folding constants: x^n mod P(x) for
// the distances folded over (four lanes of 128 bits at once, then one lane),
// and P(x) with its Barrett constant for the last 64 bits to 32.
alignas(16) constexpr uint64_t fold_by_four[2] = {0x154442bd4, 0x1c6e41596};
alignas(16) constexpr uint64_t fold_by_one[2] = {0x1751997d0, 0x0ccaa009e};
alignas(16) constexpr uint64_t fold_to_64[2] = {0x163cd6124, 0};
alignas(16) constexpr uint64_t barrett[2] = {0x1db710641, 0x1f7011641};

__attribute__((target("pclmul"))) __m128i load(const uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

__attribute__((target("pclmul"))) __m128i constants(const uint64_t (&pair)[2]) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(pair));
}

// `lane` carried 128 bits further (by `k`) and the next 128 bits added.
__attribute__((target("pclmul"))) __m128i fold(__m128i lane, __m128i k, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

// The CRC register (inverted, as zlib keeps it inside) over `size` bytes, a
// multiple of 16 and at least 64: four lanes folded on over each 64 bytes,
// then into one, which takes the remaining 16-byte pieces; the 128 bits
// left are reduced to 64, then by Barrett reduction to 32.
__attribute__((target("pclmul"))) uint32_t fold_bytes(uint32_t crc, const uint8_t* bytes,
                                                      size_t size) {
    __m128i x1 = _mm_xor_si128(load(bytes), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(bytes + 16);
    __m128i x3 = load(bytes + 32);
    __m128i x4 = load(bytes + 48);
    bytes += 64;
    size -= 64;
    const __m128i k4 = constants(fold_by_four);
    for (; size >= 64; bytes += 64, size -= 64) {
        x1 = fold(x1, k4, load(bytes));
        x2 = fold(x2, k4, load(bytes + 16));
        x3 = fold(x3, k4, load(bytes + 32));
        x4 = fold(x4, k4, load(bytes + 48));
    }
    const __m128i k1 = constants(fold_by_one);
    x1 = fold(x1, k1, x2);
    x1 = fold(x1, k1, x3);
    x1 = fold(x1, k1, x4);
    for (; size >= 16; bytes += 16, size -= 16)
        x1 = fold(x1, k1, load(bytes));

    const __m128i low_32s = _mm_setr_epi32(-1, 0, -1, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k1, 0x10));
    const __m128i k64 = constants(fold_to_64);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4),
                       _mm_clmulepi64_si128(_mm_and_si128(x1, low_32s), k64, 0x00));
    const __m128i p = constants(barrett);
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low_32s), p, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low_32s), p, 0x00);
    x1 = _mm_xor_si128(x1, t);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x1, 4)));
}

#endif

}  // namespace

uint32_t crc32_update(uint32_t crc, const uint8_t* bytes, size_t size) {
#if defined(SMOOTH98_PCLMUL)
    if (size >= 64 && processor_has_pclmul()) {
        const size_t folded = size & ~size_t{15};
        crc = ~fold_bytes(~crc, bytes, folded);
        bytes += folded;
        size -= folded;
    }
#endif
    return size == 0 ? crc : static_cast<uint32_t>(::crc32(crc, bytes, static_cast<uInt>(size)));
}

}  // namespace picture
