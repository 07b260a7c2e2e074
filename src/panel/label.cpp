#include "panel/label.h"

#include <algorithm>
#include <cstring>

#include "draw/blit.h"
#include "draw/spans.h"
#include "panel/button.h"
#include "platform/screen.h"
#include "platform/video.h"

namespace panel {

namespace {

constexpr int glyph_bytes = platform::cg_glyph_bytes;  // 16 rows of 2 bytes
constexpr int glyph_rows = 16;
constexpr int work_bytes = 128;  // up to 32 rows of 4 bytes

// One character of the text: where it starts and how many bytes it takes.
struct LabelChar {
    int16_t index;
    int16_t advance;  // 2 for a double-byte character, 1 for a single-byte one
    uint8_t first;
    uint8_t second;
};

// The character at byte index i, or false where the text ends: at a 0 byte or
// after byte 80. A lead byte whose second byte is the terminator ends it too.
bool char_at(const uint8_t* text, int16_t i, LabelChar& c) {
    if (i >= label_max_bytes || text[i] == 0) return false;
    c.index = i;
    c.first = text[i];
    if (is_double_byte_lead(c.first)) {
        c.second = text[i + 1];
        c.advance = 2;
        return c.second != 0;
    }
    c.second = 0;
    c.advance = 1;
    return true;
}

bool in_retrace() {
    return (platform::in_port(platform::port_gdc_status) & platform::status_vsync) != 0;
}

void wait_retrace_start() {
    while (in_retrace()) {
    }
    while (!in_retrace()) {
    }
}

void select_glyph(const LabelChar& c) {
    if (c.advance == 2) {
        const JisCode jis = shift_jis_to_jis(c.first, c.second);
        platform::out_port(platform::port_cg_code_low, jis.second);
        platform::out_port(platform::port_cg_code_high, static_cast<uint8_t>(jis.first - 0x20));
    } else {
        platform::out_port(platform::port_cg_code_low, 0x00);
        platform::out_port(platform::port_cg_code_high, c.first);
    }
}

// Phase 1: every glyph into its slot, each copy made within one retrace. A
// copy that the end of the retrace overtook is made again at the next one.
int fetch_glyphs(const uint8_t* text, uint8_t (&store)[label_max_bytes][glyph_bytes]) {
    wait_retrace_start();
    int slots = 0;
    LabelChar c;
    for (int16_t i = 0; char_at(text, i, c);) {
        select_glyph(c);
        for (int k = 0; k < glyph_bytes; ++k) {
            store[slots][k] = platform::read_cg_window(static_cast<uint16_t>(k));
        }
        if (in_retrace()) {
            ++slots;
            i = static_cast<int16_t>(i + c.advance);
        } else {
            wait_retrace_start();
        }
    }
    return slots;
}

// Four bits to eight, each bit doubled: bit 3 into bits 7 and 6, and so on.
uint8_t widen_nibble(uint8_t nibble) {
    uint8_t wide = 0;
    for (int bit = 0; bit < 4; ++bit) {
        if (nibble & (1 << bit)) wide |= static_cast<uint8_t>(3 << (2 * bit));
    }
    return wide;
}

void widen(uint8_t (&work)[work_bytes]) {
    for (int k = glyph_bytes - 1; k >= 0; --k) {
        const uint8_t b = work[k];
        work[2 * k] = widen_nibble(static_cast<uint8_t>(b >> 4));
        work[2 * k + 1] = widen_nibble(static_cast<uint8_t>(b & 0x0f));
    }
}

void double_rows(uint8_t (&work)[work_bytes], int row_bytes) {
    for (int r = glyph_rows - 1; r >= 0; --r) {
        std::memmove(work + 2 * r * row_bytes, work + r * row_bytes, row_bytes);
        std::memcpy(work + (2 * r + 1) * row_bytes, work + 2 * r * row_bytes, row_bytes);
    }
}

// The half-width glyph lies in the second half of every row.
void keep_second_halves(uint8_t (&work)[work_bytes], int half_bytes, int rows) {
    for (int r = 0; r < rows; ++r) {
        std::memmove(work + r * half_bytes, work + (2 * r + 1) * half_bytes, half_bytes);
    }
}

}  // namespace

bool is_double_byte_lead(uint8_t byte) {
    return (byte >= 0x80 && byte <= 0x9f) || byte >= 0xe0;
}

JisCode shift_jis_to_jis(uint8_t first, uint8_t second) {
    uint8_t hi = first;
    uint8_t lo = second;
    if (hi >= 0xf0) return {hi, lo};
    hi = static_cast<uint8_t>(hi < 0xa0 ? hi - 0x70 : hi - 0xb0);
    if (lo > 0x7f) lo = static_cast<uint8_t>(lo - 1);
    hi = static_cast<uint8_t>(hi * 2);
    if (lo > 0x9d) {
        lo = static_cast<uint8_t>(lo - 0x5e);
    } else {
        hi = static_cast<uint8_t>(hi - 1);
    }
    lo = static_cast<uint8_t>(lo - 0x1f);
    return {hi, lo};
}

void draw_label(const uint8_t* text, int16_t x, int16_t y, uint16_t style, uint8_t ink) {
    uint8_t store[label_max_bytes][glyph_bytes];
    fetch_glyphs(text, store);

    const int bw = (style & style_wide) ? 2 : 1;
    const int ds = (style & style_tall) ? 2 : 1;
    const uint16_t base = platform::pixel_byte(x, y);
    const int16_t shift = static_cast<int16_t>(x % 8);

    // Phase 2: scale and draw, slot by slot.
    int slot = 0;
    LabelChar c;
    for (int16_t i = 0; char_at(text, i, c); i = static_cast<int16_t>(i + c.advance)) {
        uint8_t work[work_bytes] = {};
        std::copy(store[slot], store[slot] + glyph_bytes, work);
        ++slot;
        if (bw == 2) widen(work);
        if (ds == 2) double_rows(work, 2 * bw);
        if (c.advance == 1) keep_second_halves(work, bw, glyph_rows * ds);
        draw::blit_mono(static_cast<uint16_t>(base + i * bw), shift,
                        static_cast<int16_t>(c.advance * bw), static_cast<int16_t>(glyph_rows * ds),
                        work, ink);
    }
}

}  // namespace panel
