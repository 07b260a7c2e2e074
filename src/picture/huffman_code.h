// Prefix codes of deflate streams as the writer builds them: code lengths
// from the frequencies of the symbols, limited to a longest code, and the
// canonical codes of those lengths.
#pragma once

#include <cstddef>
#include <cstdint>

namespace picture {

// Lengths for `count` symbols (at most 288) of these frequencies, none
// longer than `longest` bits, a used symbol's never 0, an unused one's 0.
// The code is complete: with fewer than two symbols used, the first unused
// ones are given codes too, so that every reader takes it.
void huffman_lengths(const uint32_t* frequencies, size_t count, int longest, uint8_t* lengths);

// The canonical code of each symbol of these lengths, its bits reversed as a
// deflate stream sends them (first bit lowest).
void canonical_codes(const uint8_t* lengths, size_t count, uint16_t* codes);

}  // namespace picture
