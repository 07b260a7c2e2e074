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

// A feature by the C library's name for it, else by the compiler's.
#if defined(CPU_FEATURE_ACTIVE)
#define SMOOTH98_PROCESSOR_HAS(library_name, compiler_name) CPU_FEATURE_ACTIVE(library_name)
#else
#define SMOOTH98_PROCESSOR_HAS(library_name, compiler_name) __builtin_cpu_supports(compiler_name)
#endif

namespace picture {

inline bool processor_has_avx2() {
    static const bool has = SMOOTH98_PROCESSOR_HAS(AVX2, "avx2");
    return has;
}

// Carry-less multiplication, which the CRC of PNG chunks folds with.
inline bool processor_has_pclmul() {
    static const bool has = SMOOTH98_PROCESSOR_HAS(PCLMULQDQ, "pclmul");
    return has;
}

// The bit-manipulation instructions (BMI1 and BMI2: trailing-zero counts of
// any word, shifts that leave the flags alone), which the deflate writer's
// AVX2 search is compiled with.
inline bool processor_has_bmi() {
    static const bool has =
        SMOOTH98_PROCESSOR_HAS(BMI1, "bmi") && SMOOTH98_PROCESSOR_HAS(BMI2, "bmi2");
    return has;
}

// AVX-512 with byte permutations (VBMI) and the Galois-field affine
// transform (GFNI), with which unpack_row transposes 8x8 bit matrices.
inline bool processor_has_avx512_gfni() {
    static const bool has = SMOOTH98_PROCESSOR_HAS(AVX512F, "avx512f") &&
                            SMOOTH98_PROCESSOR_HAS(AVX512BW, "avx512bw") &&
                            SMOOTH98_PROCESSOR_HAS(AVX512_VBMI, "avx512vbmi") &&
                            SMOOTH98_PROCESSOR_HAS(GFNI, "gfni");
    return has;
}

// AVX-512 with byte dot products (VNNI), which Adler-32 weighs its bytes
// with.
inline bool processor_has_avx512_vnni() {
    static const bool has = SMOOTH98_PROCESSOR_HAS(AVX512F, "avx512f") &&
                            SMOOTH98_PROCESSOR_HAS(AVX512BW, "avx512bw") &&
                            SMOOTH98_PROCESSOR_HAS(AVX512_VNNI, "avx512vnni");
    return has;
}

}  // namespace picture

#endif
