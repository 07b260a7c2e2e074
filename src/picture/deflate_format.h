// The numbers of the deflate format (RFC 1951) that its writer and its
// reader share: the alphabets, the lengths and distances the codes stand
// for, and the order the precode's lengths are sent in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace picture {

constexpr size_t window_bytes = 32768;
constexpr size_t shortest_match = 3;
constexpr size_t longest_match = 258;
constexpr int longest_code = 15;

constexpr uint16_t end_of_block = 256;
constexpr size_t first_length_code = 257;
constexpr size_t length_codes = 29;
constexpr size_t litlen_codes = first_length_code + length_codes;  // 286
// The fixed code has two literal/length symbols more, which stand for nothing:
// the most symbols any code of the format has.
constexpr size_t fixed_litlen_codes = 288;
constexpr size_t distance_codes = 30;
constexpr size_t precode_codes = 19;

constexpr uint16_t length_base[length_codes] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t length_extra[length_codes] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t distance_base[distance_codes] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t distance_extra[distance_codes] = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                    4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                    9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t precode_order[precode_codes] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                  11, 4,  12, 3, 13, 2, 14, 1, 15};

}  // namespace picture
