// A fresh in-memory machine with the program's work blocks taken from its
// far memory (each block exactly its size, so a step past one is seen) and
// every module the engine and the selection read at its start.
#pragma once

namespace fuzz {

void boot_with_work_blocks();

}  // namespace fuzz
