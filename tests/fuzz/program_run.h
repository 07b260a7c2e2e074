// The program on a fresh in-memory machine, as the fuzz targets start it:
// every module of the system at its start, the exit handler throwing, an
// input script, and the end asked for as soon as the script is used up, so a
// capture the script leaves open ends at once rather than after the
// machine's long wait for input that never comes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "pictures/picture_compare.h"

namespace fuzz {

// A directory of this process's own, made at the first call.
const std::string& scratch_directory();
void write_file(const std::string& path, const uint8_t* bytes, size_t size);
std::vector<uint8_t> read_file(const std::string& path);

// A new in-memory machine reading `script`, every module back at its start.
void boot_machine(const std::string& script);
// The program's main with `program_path` as its first word; its exit status.
int run_program(const std::string& program_path);

// The four planes as shown (32000 bytes each, B R G I), and the bytes of the
// plane windows past them, which nothing of the program may write.
std::vector<uint8_t> shown_planes();
std::vector<uint8_t> window_padding();

using pictures::Box;
using pictures::same_outside;

// What every session keeps: no plane written while the cursor showed, the
// cursor's show and hide calls balanced, the charger off at every poll.
void check_session_invariants();

}  // namespace fuzz
