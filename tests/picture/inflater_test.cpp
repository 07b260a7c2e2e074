// The inflater against zlib, whose reading the PNG library's is: on streams
// built by hand to hit each rule a reader could bend (repeats before any
// length, codes that stand for nothing, codes that do not fill their space,
// reaching back too far, stored lengths), and on zlib's own streams damaged
// at random, both take or refuse the same streams, and give the same bytes
// and the same end.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/inflate_readings.h"

namespace {

using Bytes = std::vector<uint8_t>;

using test::inflated_here;
using test::Reading;
using test::zlibs;

// Bits first bit lowest: fields and extra bits lowest bit first, prefix
// codes their first bit (the top one) first.
class Bits {
  public:
    Bits& field(uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bit(value >> i & 1);
        return *this;
    }
    Bits& code(uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i)
            bit(value >> i & 1);
        return *this;
    }
    Bits& to_byte() {
        while (count_ % 8 != 0)
            bit(0);
        return *this;
    }
    Bits& byte(uint8_t value) { return to_byte().field(value, 8); }
    Bytes bytes() const { return bytes_; }

  private:
    void bit(uint32_t value) {
        if (count_ % 8 == 0) bytes_.push_back(0);
        bytes_.back() = static_cast<uint8_t>(bytes_.back() | value << (count_ % 8));
        ++count_;
    }
    Bytes bytes_;
    size_t count_ = 0;
};

// The codes of blocks without codes of their own.
Bits& fixed_symbol(Bits& b, uint32_t s) {
    if (s < 144) return b.code(0x30 + s, 8);
    if (s < 256) return b.code(0x190 + s - 144, 9);
    if (s < 280) return b.code(s - 256, 7);
    return b.code(0xc0 + s - 280, 8);
}

Bits fixed_block(std::initializer_list<uint32_t> symbols) {
    Bits b;
    b.field(1, 1).field(1, 2);
    for (uint32_t s : symbols)
        fixed_symbol(b, s);
    return b;
}

// A block with codes of its own, its lengths sent through a precode of
// sixteen symbols of four bits each (codes 0 to 15 in the order of the
// symbols): `items` are precode symbols, each with its extra bits.
constexpr int default_precode[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18};
constexpr uint8_t precode_order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                       11, 4,  12, 3, 13, 2, 14, 1, 15};

Bits& append_own_codes_block(Bits& b, bool last, size_t litlen_count, size_t distance_count,
                             std::vector<std::pair<int, uint32_t>> items,
                             std::vector<int> precode = {std::begin(default_precode),
                                                         std::end(default_precode)}) {
    b.field(last ? 1 : 0, 1).field(2, 2);
    b.field(static_cast<uint32_t>(litlen_count - 257), 5)
        .field(static_cast<uint32_t>(distance_count - 1), 5)
        .field(19 - 4, 4);
    for (uint8_t symbol : precode_order) {
        const bool used = std::find(precode.begin(), precode.end(), symbol) != precode.end();
        b.field(used ? 4 : 0, 3);
    }
    for (const auto& [symbol, extra] : items) {
        const auto rank = std::find(precode.begin(), precode.end(), symbol) - precode.begin();
        b.code(static_cast<uint32_t>(rank), 4);
        b.field(extra, symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0);
    }
    return b;
}

// The same, the last block of its stream.
Bits own_codes_block(size_t litlen_count, size_t distance_count,
                     std::vector<std::pair<int, uint32_t>> items,
                     std::vector<int> precode = {std::begin(default_precode),
                                                 std::end(default_precode)}) {
    Bits b;
    return append_own_codes_block(b, true, litlen_count, distance_count, std::move(items),
                                  std::move(precode));
}

// Items for `count` zeros.
void zeros(std::vector<std::pair<int, uint32_t>>& items, size_t count) {
    for (; count >= 11; count -= std::min<size_t>(count, 138))
        items.push_back({18, static_cast<uint32_t>(std::min<size_t>(count, 138) - 11)});
    if (count >= 3) {
        items.push_back({17, static_cast<uint32_t>(count - 3)});
        count = 0;
    }
    for (; count > 0; --count)
        items.push_back({0, 0});
}

// Items for these lengths, zeros in runs.
std::vector<std::pair<int, uint32_t>> items_of(const std::vector<uint8_t>& lengths) {
    std::vector<std::pair<int, uint32_t>> items;
    for (size_t i = 0; i < lengths.size();) {
        size_t run = 0;
        while (i + run < lengths.size() && lengths[i + run] == 0)
            ++run;
        zeros(items, run);
        i += run;
        if (i < lengths.size()) items.push_back({lengths[i++], 0});
    }
    return items;
}

// `count` literal/length lengths: 1 for 'a' (code 0), 2 for the end (10)
// and 2 for length 3 (11), then `distances`.
std::vector<uint8_t> a_end_length3(size_t count, std::vector<uint8_t> distances) {
    std::vector<uint8_t> lengths(count + distances.size(), 0);
    lengths['a'] = 1;
    lengths[256] = 2;
    lengths[257] = 2;
    std::copy(distances.begin(), distances.end(), lengths.begin() + static_cast<ptrdiff_t>(count));
    return lengths;
}

// 'a', then three more of it through the distance code given, then the end.
Bits& a_four_times(Bits& b, uint32_t distance_code, int distance_bits) {
    return b.code(0, 1).code(3, 2).code(distance_code, distance_bits).code(2, 2);
}

struct HandMadeStream {
    std::string name;
    Bytes stream;
    size_t most;
    bool taken;
};

std::vector<HandMadeStream> hand_made() {
    std::vector<HandMadeStream> cases;
    const auto add = [&](std::string name, const Bits& bits, size_t most, bool taken) {
        cases.push_back({std::move(name), bits.bytes(), most, taken});
    };
    add("fixed codes, two literals", fixed_block({'a', 'b', 256}), 10, true);
    {
        Bits b = fixed_block({'a', 257});
        b.code(0, 5);  // distance 1
        add("a match of distance 1 repeats", fixed_symbol(b, 256), 10, true);
    }
    {
        Bits b = fixed_block({'a', 257});
        b.code(1, 5);  // distance 2, with one byte there
        add("a match reaching back too far", fixed_symbol(b, 256), 10, false);
    }
    for (uint32_t code : {286u, 287u}) {
        Bits b = fixed_block({'a', code});
        b.code(0, 5);  // distance 1
        add("literal/length code " + std::to_string(code), fixed_symbol(b, 256), 300, false);
    }
    {
        Bits b = fixed_block({'a', 257});
        b.code(30, 5);
        add("distance code 30", fixed_symbol(b, 256), 10, false);
    }
    add("more bytes than allowed", fixed_block({'a', 'b', 256}), 1, false);
    add("cut before the end of the block", fixed_block({'a', 'b'}), 10, false);
    add("bytes after the last block are left", fixed_block({'a', 256}).byte(0xff), 10, true);
    add("block type 3", Bits().field(1, 1).field(3, 2).field(0, 16), 10, false);
    add("stored, its length and complement",
        Bits()
            .field(1, 1)
            .field(0, 2)
            .byte(3)
            .byte(0)
            .byte(0xfc)
            .byte(0xff)
            .byte('x')
            .byte('y')
            .byte('z'),
        10, true);
    add("stored, a wrong complement",
        Bits()
            .field(1, 1)
            .field(0, 2)
            .byte(3)
            .byte(0)
            .byte(0xfc)
            .byte(0xfe)
            .byte('x')
            .byte('y')
            .byte('z'),
        10, false);
    add("stored, cut short",
        Bits().field(1, 1).field(0, 2).byte(3).byte(0).byte(0xfc).byte(0xff).byte('x'), 10, false);
    // A reader that bends a rule would read each of these streams, which
    // are good but for that rule; the counterparts show where it lies.
    const auto own = [](size_t litlen_count, const std::vector<uint8_t>& lengths) {
        return own_codes_block(litlen_count, lengths.size() - litlen_count, items_of(lengths));
    };
    {
        Bits b = own(258, a_end_length3(258, {1}));
        add("one distance code of one bit, used", a_four_times(b, 0, 1), 10, true);
        Bits other = own(258, a_end_length3(258, {1}));
        add("one distance code of one bit, its other pattern", a_four_times(other, 1, 1), 10,
            false);
    }
    {
        // A code of the end alone leaves half its space, which reads as
        // invalid: not as what the block before had there (its end, 10).
        Bits b;
        append_own_codes_block(b, false, 258, 1, items_of(a_end_length3(258, {1})));
        b.code(0, 1).code(2, 2);
        std::vector<uint8_t> lengths(258, 0);
        lengths[256] = 1;
        append_own_codes_block(b, true, 257, 1, items_of(lengths));
        add("a code of the end alone, its other pattern", b.code(1, 1).code(0, 1), 10, false);
    }
    add("no distance codes, literals only",
        own(258, a_end_length3(258, {0})).code(0, 1).code(0, 1).code(2, 2), 10, true);
    {
        Bits b = own(258, a_end_length3(258, {0}));
        add("no distance codes, a match", a_four_times(b, 0, 1), 10, false);
    }
    {
        // The first three zeros as a repeat of a length before the first.
        std::vector<uint8_t> lengths = a_end_length3(258, {1});
        lengths.erase(lengths.begin(), lengths.begin() + 3);
        auto items = items_of(lengths);
        items.insert(items.begin(), {16, 0});
        Bits b = own_codes_block(258, 1, items);
        add("a repeat before any length", a_four_times(b, 0, 1), 10, false);
    }
    for (uint32_t extra : {1u, 2u}) {
        // Four distance lengths of 2 as repeats of the length before: 4 or 5.
        std::vector<uint8_t> lengths = a_end_length3(258, {});
        Bits b = own_codes_block(258, 4, [&] {
            auto items = items_of(lengths);
            items.push_back({16, extra});
            return items;
        }());
        add(extra == 1 ? "a repeat up to the last length" : "a repeat past the last length",
            a_four_times(b, 0, 2), 10, extra == 1);
    }
    for (size_t count : {286, 287}) {
        Bits b = own(count, a_end_length3(count, {1}));
        add(std::to_string(count) + " literal/length codes", a_four_times(b, 0, 1), 10,
            count == 286);
    }
    for (size_t count : {30, 31}) {
        std::vector<uint8_t> distances(count, 0);
        distances[0] = 1;
        Bits b = own(258, a_end_length3(258, distances));
        add(std::to_string(count) + " distance codes", a_four_times(b, 0, 1), 10, count == 30);
    }
    {
        std::vector<uint8_t> lengths(257, 0);
        lengths['a'] = 1;
        lengths[256] = 2;  // a quarter of the space left
        lengths.push_back(1);
        add("literal/length codes that leave space", own(257, lengths).code(0, 1).code(2, 2), 10,
            false);
    }
    {
        std::vector<int> fifteen(std::begin(default_precode), std::end(default_precode));
        fifteen.erase(std::find(fifteen.begin(), fifteen.end(), 12));
        Bits b = own_codes_block(258, 1, items_of(a_end_length3(258, {1})), fifteen);
        add("a precode that leaves space", a_four_times(b, 0, 1), 10, false);
    }
    return cases;
}

void expect_alike(const Reading& got, const Reading& zlib, const std::string& name) {
    ASSERT_EQ(got.taken, zlib.taken) << name;
    if (!got.taken) return;
    EXPECT_EQ(got.bytes, zlib.bytes) << name;
    EXPECT_EQ(got.used, zlib.used) << name;
}

TEST(InflaterTest, TakesAndRefusesHandMadeStreamsAsZlibDoes) {
    for (const HandMadeStream& c : hand_made()) {
        const Reading zlib = zlibs(c.stream, c.most);
        EXPECT_EQ(zlib.taken, c.taken) << c.name << ": zlib's reading is not the one expected";
        expect_alike(inflated_here(c.stream, c.most), zlib, c.name);
    }
}

// zlib's streams of every level and strategy over data of every kind, then
// damaged: bits flipped in their first bytes, where the codes are, or cut.
TEST(InflaterTest, ReadsDamagedStreamsAsZlibDoes) {
    std::mt19937 random(7);
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_HUFFMAN_ONLY, Z_FIXED, Z_RLE};
    size_t taken = 0;
    size_t tried = 0;
    for (int round = 0; round < 160; ++round) {
        const size_t size = 1 + random() % (round % 20 == 0 ? 150000 : 3000);
        Bytes raw(size);
        const unsigned kind = random() % 4;
        for (size_t i = 0; i < size; ++i) {
            raw[i] = static_cast<uint8_t>(
                kind == 0   ? random() % 4
                : kind == 1 ? random()
                : kind == 2
                    ? (random() % 8 != 0 ? 7 : random())
                    : (i > 40 && random() % 8 != 0 ? raw[i - 1 - random() % 40] : random()));
        }
        const Bytes stream =
            test::deflated_by_zlib(raw, static_cast<int>(random() % 10), -15,
                                   static_cast<int>(1 + random() % 9), strategies[random() % 4]);
        ASSERT_FALSE(stream.empty());
        for (int damage = 0; damage < 60; ++damage) {
            Bytes damaged = stream;
            for (unsigned flips = random() % 4; flips > 0; --flips) {
                const size_t reach =
                    std::min<size_t>(damaged.size(), 40 + random() % damaged.size());
                damaged[random() % reach] ^= static_cast<uint8_t>(1 << random() % 8);
            }
            if (random() % 10 == 0) damaged.resize(random() % damaged.size());
            const size_t most = random() % 8 == 0 ? size - std::min<size_t>(size, random() % 3)
                                                  : size + random() % 3;
            const Reading zlib = zlibs(damaged, most);
            expect_alike(inflated_here(damaged, most), zlib,
                         "round " + std::to_string(round) + ", damage " + std::to_string(damage));
            taken += zlib.taken;
            ++tried;
        }
    }
    // Both kinds of answer are well represented.
    EXPECT_GT(taken, tried / 5);
    EXPECT_LT(taken, tried - tried / 5);
}

// Data that repeats with every period from 1 to 40 bytes, so that zlib's
// streams hold the longest matches at every short distance (which are
// copied from a repeated pattern, or in steps that overlap), over a window
// that moves on several times; the last pieces of the data end at each
// place of a copy step.
TEST(InflaterTest, ReadsMatchesOfEveryShortDistanceAsZlibDoes) {
    std::mt19937 random(3);
    for (size_t period = 1; period <= 40; ++period) {
        Bytes raw;
        for (size_t piece = 0; raw.size() < 100000 + period; ++piece) {
            Bytes pattern(period);
            for (uint8_t& byte : pattern)
                byte = static_cast<uint8_t>(random());
            const size_t length = piece % 2 == 0 ? 3 * period + piece % 17 : 5000 + piece;
            for (size_t i = 0; i < length; ++i)
                raw.push_back(pattern[i % period]);
        }
        for (int level : {1, 9}) {
            const Bytes stream = test::deflated_by_zlib(raw, level, -15, 9, Z_DEFAULT_STRATEGY);
            ASSERT_FALSE(stream.empty());
            const Reading zlib = zlibs(stream, raw.size());
            ASSERT_TRUE(zlib.taken);
            ASSERT_EQ(zlib.bytes, raw);
            expect_alike(inflated_here(stream, raw.size()), zlib,
                         "period " + std::to_string(period) + ", level " + std::to_string(level));
        }
    }
}

}  // namespace
