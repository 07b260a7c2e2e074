// A word the user gave, shown in a message: at most its first 60 bytes, with
// control bytes written as \xNN, so a message stays one short line whatever
// the word holds (a line of a binary file, a newline, an escape sequence).
#pragma once

#include <string>
#include <string_view>

namespace picture {

constexpr size_t most_shown_bytes = 60;

// The word whole, its control bytes written as \xNN: for a path that a
// message must name in full (a file dropped onto the window).
std::string escaped(std::string_view word);
// The word as shown; a longer one ends in "...".
std::string shown(std::string_view word);
// The word as shown, in single quotes.
inline std::string quoted(std::string_view word) {
    // Appended piece by piece: gcc 12's optimiser warns of an overlap that
    // cannot happen in "'" + std::string (its -Wrestrict false positive).
    std::string text(1, '\'');
    text += shown(word);
    text += '\'';
    return text;
}

}  // namespace picture
