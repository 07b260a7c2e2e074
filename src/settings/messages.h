// Every text the program writes on the standard error stream, as the Shift-JIS
// bytes it writes, each message with its English line (shown after it where
// the language is not Japanese). The comment above each gives the decoded text.
#pragma once

#include <string_view>

namespace settings {

struct Message {
    std::string_view text;     // Shift-JIS, with its line end
    std::string_view english;  // one line, without its line end
};

// "なめらかちゃん un.%03d   By ZEP\n\n", printed in front of a fatal message only.
inline constexpr char banner_format[] =
    "\x82\xc8\x82\xdf\x82\xe7\x82\xa9\x82\xbf\x82\xe1\x82\xf1"
    " un.%03d   By ZEP\n\n";
inline constexpr int banner_version = 4;

// Indexed by fatal code.
inline constexpr Message fatal_messages[] = {
    // 0, no mouse driver: "マウス・ドライバーが無いですぅ。(;_;)\n"
    {"\x83\x7d\x83\x45\x83\x58\x81\x45\x83\x68\x83\x89\x83\x43\x83\x6f\x81\x5b\x82\xaa\x96\xb3"
     "\x82\xa2\x82\xc5\x82\xb7\x82\xa3\x81\x42"
     "(;_;)\n",
     "There is no mouse driver. (;_;)"},
    // 1, any command-line argument: "パラメータは要らないんですぅ。(;_;)\n"
    {"\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x82\xcd\x97\x76\x82\xe7\x82\xc8\x82\xa2\x82\xf1"
     "\x82\xc5\x82\xb7\x82\xa3\x81\x42"
     "(;_;)\n",
     "No parameters are needed. (;_;)"},
    // 2, a main work block could not be allocated: "メモリが足らないですぅ。(;_;)\n"
    {"\x83\x81\x83\x82\x83\x8a\x82\xaa\x91\xab\x82\xe7\x82\xc8\x82\xa2\x82\xc5\x82\xb7\x82\xa3"
     "\x81\x42"
     "(;_;)\n",
     "There is not enough memory. (;_;)"},
    // 3, broken memory-control-block chain, half-width katakana up to "が":
    // "ﾒﾓﾘ･ｺﾝﾄﾛｰﾙ･ﾌﾞﾛｯｸが壊れてるようですぅ。(;_;)\n"
    {"\xd2\xd3\xd8\xa5\xba\xdd\xc4\xdb\xb0\xd9\xa5\xcc\xde\xdb\xaf\xb8\x82\xaa\x89\xf3\x82\xea"
     "\x82\xc4\x82\xe9\x82\xe6\x82\xa4\x82\xc5\x82\xb7\x82\xa3\x81\x42"
     "(;_;)\n",
     "The memory control blocks seem to be broken. (;_;)"},
};
inline constexpr int fatal_message_count = 4;

// No resident palette program: "常駐パレットがないですぅ。(;_;)\n"
inline constexpr Message no_palette_message = {
    "\x8f\xed\x92\x93\x83\x70\x83\x8c\x83\x62\x83\x67\x82\xaa\x82\xc8\x82\xa2\x82\xc5\x82\xb7"
    "\x82\xa3\x81\x42"
    "(;_;)\n",
    "There is no resident palette. (;_;)"};

// No memory for the undo copy: "アンドゥのメモリが足らないですぅ。(;_;)\n"
inline constexpr Message no_undo_memory_message = {
    "\x83\x41\x83\x93\x83\x68\x83\x44\x82\xcc\x83\x81\x83\x82\x83\x8a\x82\xaa\x91\xab\x82\xe7"
    "\x82\xc8\x82\xa2\x82\xc5\x82\xb7\x82\xa3\x81\x42"
    "(;_;)\n",
    "There is not enough memory for undo. (;_;)"};

}  // namespace settings
