// The program's console output: Shift-JIS text, shown as the locale wants it.
// It goes out as it is only where the locale's character set is Shift-JIS
// (code page 932); everywhere else, the C and POSIX locales included, it is
// converted to UTF-8 (code page 932 rules, half-width katakana included).
// Where the locale's language is not Japanese, each message the program gives
// with an English line is followed by that line.
#pragma once

#include <string>
#include <string_view>

namespace machine {

// Invalid or incomplete sequences become '?' one byte at a time.
std::string shift_jis_to_utf8(std::string_view sjis);
// Whether the locale the environment names (LC_ALL, LC_CTYPE, LANG) uses
// Shift-JIS.
bool locale_is_shift_jis();
// Whether the language of messages the environment names (LC_ALL,
// LC_MESSAGES, LANG) is Japanese.
bool locale_is_japanese();

}  // namespace machine
