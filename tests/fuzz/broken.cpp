/*
 * Reports a failed check on standard error, then aborts without unwinding.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"

namespace fuzz {

void broken(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz
