/*
 * Converts pixel positions into plane byte offsets and bit masks, then writes them. Painting loads
 * the colour into the charger and writes the mask once through plane B, while inversion leaves the
 * charger off and rewrites the four planes one by one. The plain spans go through put_byte, which
 * switches the charger for each byte; the halftone spans switch it once around the whole span.
 */
#include "draw/spans.h"

#include "platform/screen.h"
#include "platform/video.h"

namespace draw {

namespace {

using platform::Plane;

constexpr uint8_t full_mask = 0xff;
// With bit 7 the leftmost pixel: 55h paints the odd columns, AAh the even ones.
constexpr uint8_t checker_even_row = 0x55;
constexpr uint8_t checker_odd_row = 0xaa;

bool is_special(DrawColour colour) {
    return colour >= colour_special;
}

// The bytes a horizontal span touches and the masks of its two end bytes.
struct SpanBytes {
    uint16_t first;
    uint16_t last;
    uint8_t left_mask;
    uint8_t right_mask;
};

// For x = 5 and length 10 the end is column 14: bytes 0 and 1 of the row, masks 0x07 and 0xfe. The
// length must be at least 1, or the end falls before x.
SpanBytes span_bytes(int16_t x, int16_t y, int16_t length) {
    const int16_t end = static_cast<int16_t>(x + length - 1);
    SpanBytes span;
    span.first = platform::pixel_byte(x, y);
    span.last = platform::pixel_byte(end, y);
    span.left_mask = static_cast<uint8_t>(full_mask >> (x % 8));
    span.right_mask = static_cast<uint8_t>(full_mask << (7 - end % 8));
    // Within one byte the right mask must carry both ends: columns 2 to 4 give 0x3f and 0xf8,
    // together 0x38. The spans then write only the last byte.
    if (span.first == span.last) span.right_mask &= span.left_mask;
    return span;
}

void invert_byte(uint16_t offset, uint8_t mask) {
    for (int k = 0; k < platform::plane_count; ++k) {
        const Plane plane = platform::plane_at(k);
        // Flipping the bit on all four planes turns colour c into 15 - c, so a second pass
        // restores it.
        platform::write_plane(plane, offset, platform::read_plane(plane, offset) ^ mask);
    }
}

}  // namespace

void put_byte(uint16_t offset, uint8_t mask, DrawColour colour) {
    if (is_special(colour)) {
        invert_byte(offset, mask);
        return;
    }
    platform::grcg_set(colour);
    platform::write_plane(Plane::b, offset, mask);
    platform::grcg_off();
}

void hspan(int16_t x, int16_t y, int16_t length, DrawColour colour) {
    const SpanBytes span = span_bytes(x, y, length);
    // A span inside one byte skips this part; writing that byte here as well would invert its
    // pixels twice.
    if (span.first != span.last) {
        put_byte(span.first, span.left_mask, colour);
        for (uint16_t offset = span.first + 1; offset < span.last; ++offset) {
            put_byte(offset, full_mask, colour);
        }
    }
    put_byte(span.last, span.right_mask, colour);
}

void vspan(int16_t x, int16_t y, int16_t count, DrawColour colour) {
    const uint8_t mask = platform::pixel_bit(x);
    uint16_t offset = platform::pixel_byte(x, y);
    for (int16_t i = 0; i < count; ++i) {
        put_byte(offset, mask, colour);
        offset += platform::row_bytes;
    }
}

void hspan_ht(int16_t x, int16_t y, int16_t length, DrawColour colour) {
    const uint8_t pattern = !is_special(colour) ? full_mask
                            : (y % 2 == 0)      ? checker_even_row
                                                : checker_odd_row;
    const SpanBytes span = span_bytes(x, y, length);
    platform::grcg_set(colour);
    if (span.first != span.last) {
        platform::write_plane(Plane::b, span.first, span.left_mask & pattern);
        for (uint16_t offset = span.first + 1; offset < span.last; ++offset) {
            platform::write_plane(Plane::b, offset, pattern);
        }
    }
    platform::write_plane(Plane::b, span.last, span.right_mask & pattern);
    platform::grcg_off();
}

void vspan_ht(int16_t x, int16_t y, int16_t count, DrawColour colour) {
    const uint8_t mask = platform::pixel_bit(x);
    uint16_t offset = platform::pixel_byte(x, y);
    platform::grcg_set(colour);
    for (int16_t i = 0; i < count; ++i) {
        // Same checkerboard as hspan_ht, so the two mesh where they meet: from x = 3, y = 4 rows 4
        // and 6 are painted and row 5 is left. The offset moves on for skipped rows too.
        if (!is_special(colour) || (x + y + i) % 2 == 1) {
            platform::write_plane(Plane::b, offset, mask);
        }
        offset += platform::row_bytes;
    }
    platform::grcg_off();
}

}  // namespace draw
