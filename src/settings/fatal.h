// The one fatal-error routine of start-up.
#pragma once

#include <cstdint>

namespace settings {

// The fatal codes of start-up, each with its message (messages.h).
constexpr int16_t fatal_no_mouse_driver = 0;
constexpr int16_t fatal_arguments = 1;
constexpr int16_t fatal_no_memory = 2;
constexpr int16_t fatal_broken_memory_chain = 3;

// Banner, then the message of `code`, on standard error; exit status 0.
[[noreturn]] void fatal_error(int16_t code);

}  // namespace settings
