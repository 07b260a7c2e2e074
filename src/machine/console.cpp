#include "machine/console.h"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace machine {

std::string shift_jis_to_utf8(std::string_view sjis) {
    // Code page 932 where the C library knows it (glibc); plain Shift-JIS,
    // which the program's messages keep to, where not (musl, on the web page).
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) converter = iconv_open("UTF-8", "SHIFT_JIS");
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

// The first of `names` set to something, else "".
std::string first_set(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

// A character set's name without case and dashes or underscores: "sjis",
// "shiftjis", "cp932", "utf8".
std::string plain_name(std::string_view name) {
    std::string text;
    for (char c : name) {
        if (c != '-' && c != '_')
            text.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return text;
}

bool names_shift_jis(std::string_view charset) {
    const std::string name = plain_name(charset);
    for (const char* known : {"sjis", "shiftjis", "cp932", "windows31j", "ms932"}) {
        if (name.find(known) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// The C library's own reading of the locale where it has that locale; where
// it has not, the character set the locale's name spells ("ja_JP.SJIS").
bool locale_is_shift_jis() {
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = previous ? previous : "C";
    bool shift_jis = false;
    if (std::setlocale(LC_CTYPE, "")) {
        const char* codeset = nl_langinfo(CODESET);
        shift_jis = codeset && names_shift_jis(codeset);
    } else {
        shift_jis = names_shift_jis(first_set({"LC_ALL", "LC_CTYPE", "LANG"}));
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return shift_jis;
}

bool locale_is_japanese() {
    const std::string name = first_set({"LC_ALL", "LC_MESSAGES", "LANG"});
    return name.rfind("ja", 0) == 0 &&
           (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
}

}  // namespace machine
