// The one fatal-error routine of start-up.
#pragma once

#include <cstdint>

namespace shell {

// Banner, then message `code` (0..3), on standard error; exit status 0.
[[noreturn]] void fatal_error(int16_t code);

}  // namespace shell
