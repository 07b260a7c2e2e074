// Text labels: a zero-terminated Shift-JIS string drawn from the character
// generator, every glyph fetched inside a vertical retrace before any is drawn.
#pragma once

#include <cstdint>

namespace panel {

// At most this many bytes of a label are drawn.
constexpr int16_t label_max_bytes = 80;

// Row and cell of a JIS X 0208 character.
struct JisCode {
    uint8_t first;
    uint8_t second;
};

// A byte of 80h..9Fh or E0h..FFh starts a double-byte character.
bool is_double_byte_lead(uint8_t byte);
// The standard Shift-JIS rule in 8-bit arithmetic; a first byte of F0h or
// above passes both bytes through unchanged.
JisCode shift_jis_to_jis(uint8_t first, uint8_t second);

// Draws the label with its top-left pixel at (x, y) in ink (16 and more
// inverts). `style` chooses double width (style_wide) and double height
// (style_tall). Each text byte takes 8 pixels of width (16 when wide).
void draw_label(const uint8_t* text, int16_t x, int16_t y, uint16_t style, uint8_t ink);

}  // namespace panel
