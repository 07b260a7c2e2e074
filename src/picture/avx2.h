// The AVX2 forms of a few row loops, for x86-64 processors that have AVX2:
// the program is built for the baseline x86-64 (SSE2), so these functions are
// compiled for AVX2 one by one and taken only where the processor says it has
// it, asked once. The C library has asked the processor at start-up and
// answers from what it keeps; the compiler's own way asks it again, and in a
// virtual machine each question of the processor is a trip to the host that
// costs a short process a noticeable part of its time. SMOOTH98_PORTABLE_ONLY and SMOOTH98_NO_AVX2
// leave them out (the tests build the other forms that way to hold them to the same checks).
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(SMOOTH98_PORTABLE_ONLY) && \
    !defined(SMOOTH98_NO_AVX2)
#define SMOOTH98_AVX2 1
#define SMOOTH98_AVX2_FUNCTION __attribute__((target("avx2")))

#if __has_include(<sys/platform/x86.h>)
// The header names C's _Bool, which some C++ compilers do not take.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#endif

namespace picture {

inline bool processor_has_avx2() {
#if defined(CPU_FEATURE_ACTIVE)
    static const bool has_avx2 = CPU_FEATURE_ACTIVE(AVX2);
#else
    static const bool has_avx2 = __builtin_cpu_supports("avx2");
#endif
    return has_avx2;
}

}  // namespace picture

#endif
