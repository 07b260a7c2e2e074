#include "picture/huffman_code.h"

#include <algorithm>
#include <array>

#include "picture/deflate_format.h"

namespace picture {

namespace {

constexpr size_t most_symbols = fixed_litlen_codes;
constexpr int longest_possible = 32;

struct Leaf {
    uint32_t frequency;
    uint16_t symbol;
};

// How many leaves of a Huffman tree over these leaves (sorted by frequency,
// at least two) lie at each depth. The tree is built with two queues, the
// leaves and the merged nodes, both in order of weight.
void depth_counts(const Leaf* leaves, size_t n, std::array<uint32_t, most_symbols>& counts) {
    std::array<uint64_t, 2 * most_symbols> weight{};
    std::array<uint16_t, 2 * most_symbols> parent{};
    for (size_t i = 0; i < n; ++i)
        weight[i] = leaves[i].frequency;
    size_t next_leaf = 0;
    size_t next_node = n;
    for (size_t made = n; made < 2 * n - 1; ++made) {
        for (int child = 0; child < 2; ++child) {
            const bool leaf =
                next_leaf < n && (next_node >= made || weight[next_leaf] <= weight[next_node]);
            const size_t taken = leaf ? next_leaf++ : next_node++;
            weight[made] += weight[taken];
            parent[taken] = static_cast<uint16_t>(made);
        }
    }
    std::array<uint16_t, 2 * most_symbols> depth{};
    counts.fill(0);
    for (size_t i = 2 * n - 2; i-- > 0;) {
        depth[i] = static_cast<uint16_t>(depth[parent[i]] + 1);
        if (i < n) ++counts[depth[i]];
    }
}

// Codes deeper than `longest` brought up to it, then codes moved down until
// the lengths fill the code space exactly again: each step takes one code of
// the longest length away and splits a shorter code into two one longer.
void limit_depths(std::array<uint32_t, most_symbols>& counts, int longest) {
    for (size_t depth = static_cast<size_t>(longest) + 1; depth < most_symbols; ++depth) {
        counts[static_cast<size_t>(longest)] += counts[depth];
        counts[depth] = 0;
    }
    uint64_t space = 0;
    for (int depth = 1; depth <= longest; ++depth)
        space += uint64_t{counts[static_cast<size_t>(depth)]} << (longest - depth);
    for (; space > uint64_t{1} << longest; --space) {
        --counts[static_cast<size_t>(longest)];
        for (int depth = longest - 1; depth > 0; --depth) {
            if (counts[static_cast<size_t>(depth)] == 0) continue;
            --counts[static_cast<size_t>(depth)];
            counts[static_cast<size_t>(depth) + 1] += 2;
            break;
        }
    }
}

}  // namespace

void huffman_lengths(const uint32_t* frequencies, size_t count, int longest, uint8_t* lengths) {
    std::array<Leaf, most_symbols> leaves{};
    size_t n = 0;
    for (size_t s = 0; s < count; ++s) {
        if (frequencies[s] > 0) leaves[n++] = {frequencies[s], static_cast<uint16_t>(s)};
    }
    for (size_t s = 0; n < 2 && s < count; ++s) {
        if (frequencies[s] == 0) leaves[n++] = {0, static_cast<uint16_t>(s)};
    }
    std::fill(lengths, lengths + count, uint8_t{0});
    std::sort(leaves.begin(), leaves.begin() + static_cast<long>(n), [](Leaf a, Leaf b) {
        return a.frequency != b.frequency ? a.frequency < b.frequency : a.symbol < b.symbol;
    });
    std::array<uint32_t, most_symbols> counts{};
    depth_counts(leaves.data(), n, counts);
    limit_depths(counts, longest);
    // The rarest symbols take the longest codes.
    size_t next = 0;
    for (int depth = longest; depth > 0; --depth) {
        for (uint32_t k = 0; k < counts[static_cast<size_t>(depth)]; ++k)
            lengths[leaves[next++].symbol] = static_cast<uint8_t>(depth);
    }
}

void canonical_codes(const uint8_t* lengths, size_t count, uint16_t* codes) {
    std::array<uint32_t, longest_possible + 1> of_length{};
    for (size_t s = 0; s < count; ++s)
        ++of_length[lengths[s]];
    of_length[0] = 0;
    std::array<uint32_t, longest_possible + 1> next{};
    for (int length = 1; length <= longest_possible; ++length)
        next[length] = (next[length - 1] + of_length[length - 1]) << 1;
    for (size_t s = 0; s < count; ++s) {
        const int length = lengths[s];
        uint32_t code = length > 0 ? next[length]++ : 0;
        uint32_t reversed = 0;
        for (int bit = 0; bit < length; ++bit, code >>= 1)
            reversed = reversed << 1 | (code & 1);
        codes[s] = static_cast<uint16_t>(reversed);
    }
}

}  // namespace picture
