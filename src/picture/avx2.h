// The AVX2 forms of a few row loops, for x86-64 processors that have AVX2:
// the program is built for the baseline x86-64 (SSE2), so these functions are
// compiled for AVX2 one by one and taken only where the processor says it has
// it, asked once. SMOOTH98_PORTABLE_ONLY and SMOOTH98_NO_AVX2 leave them out
// (the tests build the other forms that way to hold them to the same checks).
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(SMOOTH98_PORTABLE_ONLY) && \
    !defined(SMOOTH98_NO_AVX2)
#define SMOOTH98_AVX2 1
#define SMOOTH98_AVX2_FUNCTION __attribute__((target("avx2")))

namespace picture {

inline bool processor_has_avx2() {
    static const bool has_avx2 = __builtin_cpu_supports("avx2");
    return has_avx2;
}

}  // namespace picture

#endif
