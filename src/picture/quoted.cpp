#include "picture/quoted.h"

#include <cstdio>

namespace picture {

std::string escaped(std::string_view word) {
    std::string text;
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        } else {
            text += c;
        }
    }
    return text;
}

std::string shown(std::string_view word) {
    std::string text = escaped(word.substr(0, most_shown_bytes));
    if (word.size() > most_shown_bytes) text += "...";
    return text;
}

}  // namespace picture
