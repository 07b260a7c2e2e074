// The three codes of a Pi bitstream: a colour's place in its list, a
// position and a length.
#pragma once

#include <cstdint>

#include "picture/pi_bits.h"

namespace picture::pi {

// 1x: 0-1, 00x: 2-3, 010xx: 4-7, 011xxx: 8-15.
int read_colour_place(BitReader& in);
void write_colour_place(BitWriter& out, int place);

// 00, 01, 10, 110, 111 for the positions in their order.
int read_position(BitReader& in);
void write_position(BitWriter& out, int position);
int position_code_bits(int position);

// n 1 bits, a 0, then n bits v: the length 2^n + v (1 is the single 0 bit).
// A prefix longer than longest_length_prefix returns false.
bool read_length(BitReader& in, uint32_t& length);
void write_length(BitWriter& out, uint32_t length);
int length_code_bits(uint32_t length);

}  // namespace picture::pi
