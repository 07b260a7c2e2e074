#include "picture/decode_table.h"

#include <algorithm>
#include <array>

#include "picture/deflate_format.h"

namespace picture {

namespace {

constexpr size_t most_symbols = fixed_litlen_codes;

constexpr uint32_t make_entry(EntryKind kind, uint32_t value, uint32_t extra, uint32_t bits) {
    return value << 16 | static_cast<uint32_t>(kind) << 12 | extra << 8 | bits;
}

// The entry of `symbol` for a code `bits` long.
uint32_t symbol_entry(Alphabet alphabet, size_t symbol, uint32_t bits) {
    switch (alphabet) {
        case Alphabet::precode:
            return make_entry(EntryKind::literal, static_cast<uint32_t>(symbol), 0, bits);
        case Alphabet::litlen:
            if (symbol < end_of_block) {
                return make_entry(EntryKind::literal, static_cast<uint32_t>(symbol), 0, bits);
            }
            if (symbol == end_of_block) return make_entry(EntryKind::end, 0, 0, bits);
            if (symbol < litlen_codes) {
                const size_t code = symbol - first_length_code;
                return make_entry(EntryKind::base, length_base[code], length_extra[code],
                                  bits + length_extra[code]);
            }
            return make_entry(EntryKind::invalid, 0, 0, bits);
        case Alphabet::distance:
            if (symbol < distance_codes) {
                return make_entry(EntryKind::base, distance_base[symbol], distance_extra[symbol],
                                  bits + distance_extra[symbol]);
            }
            return make_entry(EntryKind::invalid, 0, 0, bits);
    }
    return make_entry(EntryKind::invalid, 0, 0, bits);
}

int root_bits_of(Alphabet alphabet) {
    return alphabet == Alphabet::precode  ? precode_root_bits
           : alphabet == Alphabet::litlen ? litlen_root_bits
                                          : distance_root_bits;
}

// The code `reversed` (first bit lowest, `length` bits) one further in
// canonical order, as it reads from the stream.
uint32_t next_reversed(uint32_t reversed, int length) {
    uint32_t bit = uint32_t{1} << (length - 1);
    while ((reversed & bit) != 0)
        bit >>= 1;
    return bit == 0 ? 0 : (reversed & (bit - 1)) + bit;
}

// How many bits a second table needs whose first code is `length` long,
// given how many codes of each length are still to be placed.
int second_table_bits(const std::array<uint32_t, longest_code + 1>& left_of, int length, int root,
                      int longest) {
    int bits = length - root;
    int room = 1 << bits;
    while (bits + root < longest) {
        room -= static_cast<int>(left_of[static_cast<size_t>(bits + root)]);
        if (room <= 0) break;
        ++bits;
        room <<= 1;
    }
    return bits;
}

}  // namespace

bool make_decode_table(const uint8_t* lengths, size_t count, Alphabet alphabet, uint32_t* table,
                       size_t capacity) {
    std::array<uint32_t, longest_code + 1> of_length{};
    for (size_t s = 0; s < count; ++s)
        ++of_length[lengths[s]];
    of_length[0] = 0;
    int longest = longest_code;
    while (longest > 0 && of_length[static_cast<size_t>(longest)] == 0)
        --longest;
    int space = 1;
    for (int length = 1; length <= longest_code; ++length) {
        space = (space << 1) - static_cast<int>(of_length[static_cast<size_t>(length)]);
        if (space < 0) return false;  // more codes than fit
    }
    if (longest == 0 && alphabet == Alphabet::precode) return false;
    if (longest > 0 && space > 0 && (alphabet == Alphabet::precode || longest != 1)) return false;

    const int root = root_bits_of(alphabet);
    const uint32_t root_size = uint32_t{1} << root;
    // A complete code writes every entry of the root; an incomplete one
    // leaves some to read as invalid.
    if (space > 0) std::fill(table, table + root_size, make_entry(EntryKind::invalid, 0, 0, 1));
    // The symbols in canonical order: by length, then by symbol. Those
    // without a code go after them all, which spares a branch a symbol that
    // would be mispredicted.
    std::array<uint16_t, most_symbols> sorted;
    std::array<uint32_t, longest_code + 2> start{};
    for (int length = 1; length <= longest_code; ++length) {
        start[static_cast<size_t>(length) + 1] =
            start[static_cast<size_t>(length)] + of_length[static_cast<size_t>(length)];
    }
    const size_t used_symbols = start[static_cast<size_t>(longest_code) + 1];
    start[0] = static_cast<uint32_t>(used_symbols);
    for (size_t s = 0; s < count; ++s)
        sorted[start[lengths[s]]++] = static_cast<uint16_t>(s);

    std::array<uint32_t, longest_code + 1> left_of = of_length;
    uint32_t reversed = 0;
    uint32_t used = root_size;
    uint32_t second = 0;          // where the current second table starts
    int second_bits = 0;          // and its size
    uint32_t prefix = root_size;  // the root entry that links to it; none yet
    for (size_t n = 0; n < used_symbols; ++n) {
        const size_t symbol = sorted[n];
        const int length = lengths[symbol];
        if (length <= root) {
            const uint32_t entry = symbol_entry(alphabet, symbol, static_cast<uint32_t>(length));
            for (uint32_t i = reversed; i < root_size; i += uint32_t{1} << length)
                table[i] = entry;
        } else {
            if ((reversed & (root_size - 1)) != prefix) {
                prefix = reversed & (root_size - 1);
                second = used;
                second_bits = second_table_bits(left_of, length, root, longest);
                used += uint32_t{1} << second_bits;
                if (used > capacity) return false;
                table[prefix] =
                    make_entry(EntryKind::link, second, static_cast<uint32_t>(second_bits),
                               static_cast<uint32_t>(root));
            }
            const uint32_t entry = symbol_entry(alphabet, symbol, static_cast<uint32_t>(length));
            for (uint32_t i = reversed >> root; i < (uint32_t{1} << second_bits);
                 i += uint32_t{1} << (length - root)) {
                table[second + i] = entry;
            }
        }
        --left_of[static_cast<size_t>(length)];
        reversed = next_reversed(reversed, length);
    }
    return true;
}

}  // namespace picture
