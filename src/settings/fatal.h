// The one fatal-error routine of start-up.
#pragma once

#include <cstdint>

namespace settings {

// The fatal codes of start-up, each with its message (messages.h).
constexpr int16_t fatal_no_mouse_driver = 0;
constexpr int16_t fatal_arguments = 1;
constexpr int16_t fatal_no_memory = 2;
constexpr int16_t fatal_broken_memory_chain = 3;

// A fatal end is a failure, and its status says so.
constexpr int fatal_exit_status = 1;

// Banner, then the message of `code`, on standard error; the start is
// refused with fatal_exit_status.
[[noreturn]] void fatal_error(int16_t code);

}  // namespace settings
