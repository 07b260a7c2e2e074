// Seven-segment numbers drawn with halftone spans.
#pragma once

#include <cstdint>

#include "draw/spans.h"

namespace draw {

// Segment bits of one digit's mask.
constexpr uint8_t segment_top = 0x01;
constexpr uint8_t segment_middle = 0x02;
constexpr uint8_t segment_bottom = 0x04;
constexpr uint8_t segment_upper_left = 0x08;
constexpr uint8_t segment_upper_right = 0x10;
constexpr uint8_t segment_lower_left = 0x20;
constexpr uint8_t segment_lower_right = 0x40;

// Masks of the digits 0..9.
extern const uint8_t digit_segments[10];

// The lowest `count` decimal digits of value, leading zeros included, in
// cells 8 * scale pixels wide from x rightwards. Only the width scales: a digit
// spans rows y + 3 to y + 12 at every scale.
void draw_digits(int16_t x, int16_t y, uint16_t value, int16_t count, DrawColour colour,
                 int16_t scale);

}  // namespace draw
