// The whole life of the program: start-up checks, the event loop, shutdown.
#pragma once

#include <cstdint>

namespace shell {

// argv[0] is the program's full path. Never returns: ends through exit_program(0).
[[noreturn]] void main(int16_t argc, char** argv);

}  // namespace shell
