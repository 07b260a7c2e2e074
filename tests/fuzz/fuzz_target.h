// A fuzz target: the entry libFuzzer calls for every input, the seeds its
// corpus starts from (made by code, so no opaque files are kept), and a check
// that stops the run on a broken invariant. Every target is built twice: with
// libFuzzer for long runs (scripts/fuzz.sh), and with replay_main.cpp as a
// test that runs its seeds and kept inputs under the sanitizers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

using Input = std::vector<uint8_t>;

// The seeds of this target's corpus.
std::vector<Input> seeds();

// Prints what broke and aborts: a crash, whose input libFuzzer keeps.
[[noreturn]] void broken(const char* file, int line, const char* what);

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : fuzz::broken(__FILE__, __LINE__, #condition))
