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

// The leaves in order of frequency, those of equal frequency in order of
// symbol as they come: a stable radix sort, a byte of the frequency at a
// time, as many bytes as the largest frequency has.
void sort_leaves(Leaf* leaves, size_t n) {
    uint32_t largest = 0;
    for (size_t i = 0; i < n; ++i)
        largest |= leaves[i].frequency;
    std::array<Leaf, most_symbols> other;
    Leaf* from = leaves;
    Leaf* to = other.data();
    for (int shift = 0; shift < 32 && largest >> shift != 0; shift += 8) {
        std::array<uint16_t, 257> starts{};
        for (size_t i = 0; i < n; ++i)
            ++starts[(from[i].frequency >> shift & 0xff) + 1];
        for (size_t digit = 1; digit < starts.size(); ++digit)
            starts[digit] = static_cast<uint16_t>(starts[digit] + starts[digit - 1]);
        for (size_t i = 0; i < n; ++i)
            to[starts[from[i].frequency >> shift & 0xff]++] = from[i];
        std::swap(from, to);
    }
    if (from != leaves) std::copy(from, from + n, leaves);
}

// How many leaves of a Huffman tree over these leaves (sorted by frequency,
// at least two) lie at each depth. The tree is built with two queues, the
// leaves and the merged nodes, both in order of weight, a leaf taken before
// a node of the same weight; each queue ends in a weight larger than any,
// so that taking from the one or the other is a comparison and no branch.
void depth_counts(const Leaf* leaves, size_t n, std::array<uint32_t, most_symbols>& counts) {
    constexpr uint64_t none = ~uint64_t{0};
    std::array<uint64_t, most_symbols + 1> leaf_weight;
    std::array<uint64_t, most_symbols> node_weight;
    for (size_t i = 0; i < n; ++i)
        leaf_weight[i] = leaves[i].frequency;
    leaf_weight[n] = none;
    std::fill(node_weight.begin(), node_weight.begin() + static_cast<long>(n), none);
    // Leaves and then nodes by one number: node k is n + k. Every one but
    // the root gets its parent below.
    std::array<uint16_t, 2 * most_symbols> parent;
    size_t next_leaf = 0;
    size_t next_node = 0;
    for (size_t made = 0; made < n - 1; ++made) {
        uint64_t weight = 0;
        for (int child = 0; child < 2; ++child) {
            const uint64_t leaf = leaf_weight[next_leaf];
            const uint64_t node = node_weight[next_node];
            const bool take_leaf = leaf <= node;
            weight += take_leaf ? leaf : node;
            parent[take_leaf ? next_leaf : n + next_node] = static_cast<uint16_t>(n + made);
            next_leaf += take_leaf ? 1 : 0;
            next_node += take_leaf ? 0 : 1;
        }
        node_weight[made] = weight;
    }
    std::array<uint16_t, 2 * most_symbols> depth;
    depth[2 * n - 2] = 0;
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

// The 32 bits of `code` in reverse order.
uint32_t reversed_bits(uint32_t code) {
    code = (code >> 1 & 0x55555555) | (code & 0x55555555) << 1;
    code = (code >> 2 & 0x33333333) | (code & 0x33333333) << 2;
    code = (code >> 4 & 0x0f0f0f0f) | (code & 0x0f0f0f0f) << 4;
    code = (code >> 8 & 0x00ff00ff) | (code & 0x00ff00ff) << 8;
    return code >> 16 | code << 16;
}

}  // namespace

void huffman_lengths(const uint32_t* frequencies, size_t count, int longest, uint8_t* lengths) {
    std::array<Leaf, most_symbols> leaves;
    size_t n = 0;
    // Each symbol written, the used ones kept: no branch that goes either
    // way from one symbol to the next.
    for (size_t s = 0; s < count; ++s) {
        leaves[n] = {frequencies[s], static_cast<uint16_t>(s)};
        n += frequencies[s] > 0 ? 1 : 0;
    }
    for (size_t s = 0; n < 2 && s < count; ++s) {
        if (frequencies[s] == 0) leaves[n++] = {0, static_cast<uint16_t>(s)};
    }
    std::fill(lengths, lengths + count, uint8_t{0});
    sort_leaves(leaves.data(), n);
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
        // An unused symbol (length 0) takes a code from next[0], which no
        // symbol uses, and keeps none of its bits: no branch for it.
        const int length = lengths[s];
        const uint64_t reversed = reversed_bits(next[length]++);
        codes[s] = static_cast<uint16_t>(reversed << length >> 32);
    }
}

}  // namespace picture
