/*
 * Converts Shift-JIS text to UTF-8 and tells whether the environment's locale uses UTF-8, asking
 * the C library first and the locale's name only when the library cannot set it.
 */
#include "machine/console.h"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace machine {

std::string shift_jis_to_utf8(std::string_view sjis) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(sjis);
    std::string out;
    std::string input(sjis);
    char* in_at = input.data();
    size_t in_left = input.size();
    char buffer[256];
    while (in_left > 0) {
        char* out_at = buffer;
        size_t out_left = sizeof buffer;
        size_t result = iconv(converter, &in_at, &in_left, &out_at, &out_left);
        out.append(buffer, static_cast<size_t>(out_at - buffer));
        // E2BIG only means the buffer is full: its bytes are appended already and the next round
        // goes on from in_at.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            out.push_back('?');
            ++in_at;
            --in_left;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(converter);
    return out;
}

namespace {

// The locale the environment names, when the C library has no such locale:
// its character set as the name spells it ("UTF-8", "utf8", "utf-8" ...).
bool named_locale_is_utf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset; the first one with a value decides alone, even if a
        // later one names UTF-8.
        if (!value || !*value) continue;
        std::string text;
        for (const char* c = value; *c; ++c) {
            if (*c != '-')
                text.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
        }
        return text.find("utf8") != std::string::npos;
    }
    return false;
}

}  // namespace

bool locale_is_utf8() {
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    // Copied because later setlocale calls may overwrite the returned string.
    std::string saved = previous ? previous : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "")) {
        const char* codeset = nl_langinfo(CODESET);
        utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    } else {
        utf8 = named_locale_is_utf8();
    }
    // The locale is process-wide, so the caller's setting is put back on both paths.
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

}  // namespace machine
