// The program's console output: Shift-JIS text, shown as UTF-8 on a UTF-8
// terminal (code page 932 rules, half-width katakana included).
#pragma once

#include <string>
#include <string_view>

namespace machine {

// Invalid or incomplete sequences become '?' one byte at a time.
std::string shift_jis_to_utf8(std::string_view sjis);
// Whether the locale the environment names uses UTF-8.
bool locale_is_utf8();

}  // namespace machine
