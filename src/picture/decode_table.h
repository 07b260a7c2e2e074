// Look-up tables for reading the prefix codes of a deflate stream: the next
// `root_bits` bits of the stream (first bit lowest) index an entry that gives
// the symbol and how many bits its code takes, or points to a second table
// for the codes longer than that. A table is made only of lengths that zlib
// makes one of, so that the same streams are refused.
#pragma once

#include <cstddef>
#include <cstdint>

namespace picture {

// An entry: bits 0-7 the bits it takes in all (its whole code and the extra
// bits after it, so that one shift drops both), 8-11 a count of extra bits
// (or, for a link, the second table's bits), 12-15 its kind, 16-31 its
// value.
enum class EntryKind : uint8_t {
    literal,  // value: the byte, or the precode's symbol
    base,     // value: a length or a distance, more to add from `extra` bits
    end,      // the end of the block
    link,     // value: where the second table starts; bits: the root's
    invalid,  // no code, or a symbol that stands for nothing
};

constexpr uint32_t entry_bits(uint32_t entry) {
    return entry & 0xff;
}
constexpr uint32_t entry_extra(uint32_t entry) {
    return entry >> 8 & 0xf;
}
constexpr EntryKind entry_kind(uint32_t entry) {
    return static_cast<EntryKind>(entry >> 12 & 0xf);
}
constexpr uint32_t entry_value(uint32_t entry) {
    return entry >> 16;
}

// What the symbols of a code stand for.
enum class Alphabet : uint8_t { precode, litlen, distance };

constexpr int precode_root_bits = 7;
constexpr int litlen_root_bits = 10;
constexpr int distance_root_bits = 8;
// Room for the largest tables these roots can need (zlib's count of them is
// 1334 and 402), and more.
constexpr size_t precode_table_size = size_t{1} << precode_root_bits;
constexpr size_t litlen_table_size = 2048;
constexpr size_t distance_table_size = 512;

// The table of the code of these lengths into `table` (of `capacity`
// entries). False where zlib refuses the lengths: more codes than fit, or
// fewer, unless there is a single code of one bit in a code of lengths or
// distances (its other bit pattern then reads as invalid) or none at all in
// a code of distances (everything reads as invalid).
bool make_decode_table(const uint8_t* lengths, size_t count, Alphabet alphabet, uint32_t* table,
                       size_t capacity);

}  // namespace picture
