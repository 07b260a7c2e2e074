// The character generator: port A1h takes the second JIS byte (00h for a
// single-byte character), port A3h the first JIS byte - 20h (or the
// single-byte code); the window at A400h:0000 then holds the glyph, 16 rows
// of 2 bytes, top row first, bit 7 leftmost. A single-byte glyph is in the
// second byte of each row.
//
// The glyphs come from Unifont's Japanese hex file, read at the first glyph
// read. A code outside the font (or a missing font file) gives a blank glyph;
// a font that cannot be read is named once, in one line on standard error.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace machine {

constexpr int glyph_bytes = 32;
using Glyph = std::array<uint8_t, glyph_bytes>;

class UnifontHex {
  public:
    // `path` empty: no font was found in the folders `searched` names.
    explicit UnifontHex(std::string path, std::string searched = {})
        : path_(std::move(path)), searched_(std::move(searched)) {}
    // The glyph of a code point: 16 rows of 2 bytes for a wide glyph, or a
    // narrow one in the byte `narrow_column` (0 left, 1 right) of each row.
    Glyph glyph(uint32_t code_point, int narrow_column, bool* wide = nullptr);
    bool loaded() const { return loaded_; }

  private:
    void load();

    std::string path_;
    std::string searched_;
    bool loaded_ = false;
    std::unordered_map<uint32_t, std::string> hex_;
};

// JIS X 0208 row/cell bytes (21h..7Eh each) to a code point; 0 when the
// code has no character.
uint32_t jis_to_unicode(uint8_t first, uint8_t second);
// A single-byte character (JIS X 0201: Roman and half-width katakana).
uint32_t single_byte_to_unicode(uint8_t code);

class CgRom {
  public:
    explicit CgRom(std::string font_path, std::string font_searched = {})
        : font_(std::move(font_path), std::move(font_searched)) {}

    void write_code_low(uint8_t value);
    void write_code_high(uint8_t value);
    uint8_t read_window(uint16_t offset);
    bool font_loaded() const { return font_.loaded(); }

  private:
    const Glyph& selected_glyph();

    UnifontHex font_;
    uint8_t code_low_ = 0;
    uint8_t code_high_ = 0;
    bool glyph_ready_ = false;
    Glyph glyph_{};
};

}  // namespace machine
