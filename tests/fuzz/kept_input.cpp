/*
 * Turns the text form of a kept input back into bytes. Each line that is not blank is read by its
 * first character, a quote for text with escapes and anything else for hex digits, and the readers
 * append to one shared vector in line order. The first bad line ends the parse, and its reason
 * gets the line number in front.
 */
#include "fuzz/kept_input.h"

#include <sstream>

namespace fuzz {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The line must begin with its opening quote. The last quote closes it, so inner quotes may stand
// bare and what follows the close is ignored.
bool text_line(const std::string& line, std::vector<uint8_t>& bytes, std::string& why) {
    const size_t end = line.rfind('"');
    if (end == 0) {
        why = "a text line without its closing quote";
        return false;
    }
    for (size_t i = 1; i < end; ++i) {
        char c = line[i];
        if (c != '\\') {
            bytes.push_back(static_cast<uint8_t>(c));
            continue;
        }
        // A backslash right before the last quote has nothing left to escape: "ab\" is refused,
        // not read as an open string.
        if (++i >= end) {
            why = "a text line ending in a backslash";
            return false;
        }
        switch (line[i]) {
            case 'n':
                bytes.push_back('\n');
                break;
            case 't':
                bytes.push_back('\t');
                break;
            case '\\':
                bytes.push_back('\\');
                break;
            case '"':
                bytes.push_back('"');
                break;
            case 'x': {
                // Both digits must come before the closing quote; one out of reach counts as -1,
                // the same as a bad digit.
                const int high = i + 1 < end ? hex_value(line[i + 1]) : -1;
                const int low = i + 2 < end ? hex_value(line[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    why = "\\x without two hex digits";
                    return false;
                }
                bytes.push_back(static_cast<uint8_t>(high << 4 | low));
                i += 2;
                break;
            }
            default:
                why = std::string("an unknown escape \\") + line[i];
                return false;
        }
    }
    return true;
}

bool hex_line(const std::string& line, std::vector<uint8_t>& bytes, std::string& why) {
    // Holds the first digit of a pair, or -1 between pairs. Blanks do not reset it, so "4 1" gives
    // 41h, but a pair cannot run on to the next line.
    int high = -1;
    for (char c : line) {
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') continue;
        const int value = hex_value(c);
        if (value < 0) {
            why = std::string("not a hex digit: '") + c + "'";
            return false;
        }
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<uint8_t>(high << 4 | value));
            high = -1;
        }
    }
    if (high >= 0) {
        why = "an odd number of hex digits on a line";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> parse_kept_input(const std::string& text, std::string& why) {
    std::vector<uint8_t> bytes;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        const std::string rest = line.substr(first);
        const bool ok = rest[0] == '"' ? text_line(rest, bytes, why) : hex_line(rest, bytes, why);
        if (!ok) {
            why = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
    }
    // Text with nothing but blank lines or # comments gives an empty input, which is a success and
    // not nullopt.
    return bytes;
}

}  // namespace fuzz
