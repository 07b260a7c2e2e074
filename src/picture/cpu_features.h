// What the processor has of the instructions some loops have forms for: the
// program is built for the baseline x86-64 (SSE2), and those forms are taken
// only where the processor says it has their instructions, asked once. The C
// library asked the processor at start-up and answers from what it keeps; the
// compiler's own way asks it again, and in a virtual machine each question of
// the processor is a trip to the host that costs a short process a noticeable
// part of its time.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#define SMOOTH98_X86_FEATURES 1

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

// Carry-less multiplication, which the CRC of PNG chunks folds with.
inline bool processor_has_pclmul() {
#if defined(CPU_FEATURE_ACTIVE)
    static const bool has_pclmul = CPU_FEATURE_ACTIVE(PCLMULQDQ);
#else
    static const bool has_pclmul = __builtin_cpu_supports("pclmul");
#endif
    return has_pclmul;
}

// The bit-manipulation instructions (BMI1 and BMI2: trailing-zero counts of
// any word, shifts that leave the flags alone), which the deflate writer's
// AVX2 search is compiled with.
inline bool processor_has_bmi() {
#if defined(CPU_FEATURE_ACTIVE)
    static const bool has_bmi = CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2);
#else
    static const bool has_bmi = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#endif
    return has_bmi;
}

// AVX-512 with byte permutations (VBMI) and the Galois-field affine
// transform (GFNI), with which unpack_row transposes 8x8 bit matrices.
inline bool processor_has_avx512_gfni() {
#if defined(CPU_FEATURE_ACTIVE)
    static const bool has_them = CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) &&
                                 CPU_FEATURE_ACTIVE(AVX512_VBMI) && CPU_FEATURE_ACTIVE(GFNI);
#else
    static const bool has_them =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("gfni");
#endif
    return has_them;
}

// AVX-512 with byte dot products (VNNI), which Adler-32 weighs its bytes
// with.
inline bool processor_has_avx512_vnni() {
#if defined(CPU_FEATURE_ACTIVE)
    static const bool has_them = CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) &&
                                 CPU_FEATURE_ACTIVE(AVX512_VNNI);
#else
    static const bool has_them = __builtin_cpu_supports("avx512f") &&
                                 __builtin_cpu_supports("avx512bw") &&
                                 __builtin_cpu_supports("avx512vnni");
#endif
    return has_them;
}

}  // namespace picture

#endif
