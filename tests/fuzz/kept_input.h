// Inputs kept in the repository as text: pairs of hex digits (spaces and line
// ends between them are ignored), '#' to the end of a line is a comment, and
// a line that starts with '"' holds text up to its last '"' (\n, \t, \\, \"
// and \xHH as in C). `od -An -v -tx1 FILE` gives a file in this form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

// The bytes the text describes; nothing (and the reason) for a text that is
// not of that form.
std::optional<std::vector<uint8_t>> parse_kept_input(const std::string& text, std::string& why);

}  // namespace fuzz
