// A state file mapped shared is the program's memory: if another process
// cuts the file short, touching the lost pages raises SIGBUS. The guard turns
// that fault into one line naming the file and exit status 1.
#pragma once

#include <cstddef>
#include <string>

namespace machine {

// From now on a bus error inside [start, start + size) ends the process with
// "PROGRAM: state file PATH became shorter while in use; ...".
void guard_mapping(const void* start, size_t size, const std::string& path);
void unguard_mapping(const void* start);

}  // namespace machine
