/*
 * Turns the two code bytes of the character generator into a 32-byte glyph. A double-byte code
 * goes through iconv and a single-byte one through fixed ranges to a code point, which picks a
 * string of hex digits from the font map. The font is loaded at the first lookup, and the selected
 * glyph is kept until either code byte is written again.
 */
#include "machine/cg_rom.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace machine {

namespace {

uint8_t hex_byte(const std::string& hex, size_t at) {
    return static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
}

// One character through iconv into UTF-32; 0 when it does not convert.
uint32_t convert_one(const char* from, const char* bytes, size_t size) {
    // Naming the byte order keeps iconv from putting a byte order mark before the character.
    iconv_t converter = iconv_open("UTF-32LE", from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return 0;
    char in[4] = {};
    for (size_t i = 0; i < size; ++i)
        in[i] = bytes[i];
    unsigned char out[8] = {};
    char* in_at = in;
    char* out_at = reinterpret_cast<char*>(out);
    size_t in_left = size;
    size_t out_left = sizeof out;
    size_t result = iconv(converter, &in_at, &in_left, &out_at, &out_left);
    iconv_close(converter);
    // Exactly four bytes written means exactly one code point; anything else counts as no
    // character.
    if (result == static_cast<size_t>(-1) || out_left != sizeof out - 4) return 0;
    return static_cast<uint32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

// The Shift-JIS bytes of a JIS row/cell: the NEC rows of code page 932 (circled
// numbers and the like) are only there.
void jis_to_shift_jis(uint8_t first, uint8_t second, char out[2]) {
    // Two rows share a lead byte: 21h 21h gives 81h 40h, and 22h 21h gives 81h 9Fh. Rows above 5Eh
    // jump from lead 9Fh to E0h, and in odd rows cells from 60h on move one further to skip trail
    // 7Fh.
    unsigned lead = (first + 1u) / 2u + (first <= 0x5e ? 0x70u : 0xb0u);
    unsigned trail = second + ((first & 1) ? (second >= 0x60 ? 0x20u : 0x1fu) : 0x7eu);
    out[0] = static_cast<char>(lead);
    out[1] = static_cast<char>(trail);
}

}  // namespace

uint32_t jis_to_unicode(uint8_t first, uint8_t second) {
    if (first < 0x21 || first > 0x7e || second < 0x21 || second > 0x7e) return 0;
    // EUC-JP is the JIS pair with the high bits set: 21h 21h becomes A1h A1h.
    char euc[2] = {static_cast<char>(first | 0x80), static_cast<char>(second | 0x80)};
    if (uint32_t code = convert_one("EUC-JP", euc, 2)) return code;
    char sjis[2];
    jis_to_shift_jis(first, second, sjis);
    return convert_one("CP932", sjis, 2);
}

uint32_t single_byte_to_unicode(uint8_t code) {
    if (code == 0x5c) return 0x00a5;  // yen sign in the Roman set
    if (code == 0x7e) return 0x203e;  // overline
    if (code >= 0x20 && code < 0x7f) return code;
    // A1h..DFh map in order to U+FF61..U+FF9F.
    if (code >= 0xa1 && code <= 0xdf) return 0xff61u + (code - 0xa1u);
    return 0;
}

void UnifontHex::load() {
    // Set before the file is opened, so a failed load is neither repeated nor reported again.
    loaded_ = true;
    std::ifstream in(path_);
    if (!in) {
        const std::string why =
            path_.empty() ? "unifont_jp.hex (Debian package unifont) is in none of " + searched_
                          : "cannot read " + path_;
        std::fprintf(stderr,
                     "%s: no font for the character generator: %s; its characters show blank\n",
                     program_invocation_short_name, why.c_str());
        return;
    }
    for (std::string line; std::getline(in, line);) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string hex = line.substr(colon + 1);
        // 32 digits are 16 rows of one byte, 64 are 16 rows of two; glyph() relies on these
        // lengths when it indexes.
        if (hex.size() != 32 && hex.size() != 64) continue;
        hex_[static_cast<uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = hex;
    }
}

Glyph UnifontHex::glyph(uint32_t code_point, int narrow_column, bool* wide) {
    if (!loaded_) load();
    Glyph glyph{};
    auto found = hex_.find(code_point);
    if (wide) *wide = false;
    if (code_point == 0 || found == hex_.end()) return glyph;
    const std::string& hex = found->second;
    if (wide) *wide = hex.size() == 64;
    for (size_t row = 0; row < 16; ++row) {
        if (hex.size() == 64) {
            glyph[row * 2] = hex_byte(hex, row * 4);
            glyph[row * 2 + 1] = hex_byte(hex, row * 4 + 2);
        } else {
            // With column 1, row 5 takes digits 10 and 11 into byte 11; the other column stays
            // blank.
            glyph[row * 2 + narrow_column] = hex_byte(hex, row * 2);
        }
    }
    return glyph;
}

void CgRom::write_code_low(uint8_t value) {
    code_low_ = value;
    glyph_ready_ = false;
}

void CgRom::write_code_high(uint8_t value) {
    code_high_ = value;
    glyph_ready_ = false;
}

const Glyph& CgRom::selected_glyph() {
    if (!glyph_ready_) {
        if (code_low_ == 0) {
            bool wide = false;
            glyph_ = font_.glyph(single_byte_to_unicode(code_high_), 1, &wide);
            // A wide glyph has no place in a single-byte cell.
            if (wide) glyph_ = Glyph{};
        } else {
            // The sum wraps at 8 bits: 01h gives 21h, while F0h gives 10h, which jis_to_unicode
            // turns down, leaving a blank glyph.
            uint8_t first = static_cast<uint8_t>(code_high_ + 0x20);
            glyph_ = font_.glyph(jis_to_unicode(first, code_low_), 0);
        }
        glyph_ready_ = true;
    }
    return glyph_;
}

uint8_t CgRom::read_window(uint16_t offset) {
    return offset < glyph_bytes ? selected_glyph()[offset] : 0;
}

}  // namespace machine
