// The AVX2 forms of a few row loops, for x86-64 processors that have AVX2:
// these functions are compiled for AVX2 one by one and taken where
// processor_has_avx2() says so. SMOOTH98_PORTABLE_ONLY and SMOOTH98_NO_AVX2
// leave them out (the tests build the other forms that way to hold them to
// the same checks).
#pragma once

#include "picture/cpu_features.h"

#if defined(SMOOTH98_X86_FEATURES) && !defined(SMOOTH98_PORTABLE_ONLY) && !defined(SMOOTH98_NO_AVX2)
#define SMOOTH98_AVX2 1
#define SMOOTH98_AVX2_FUNCTION __attribute__((target("avx2")))
#endif
