#include "picture/deflate_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "picture/avx2.h"
#include "picture/deflate_format.h"
#include "picture/huffman_code.h"

#if defined(__SSE2__) && !defined(SMOOTH98_PORTABLE_ONLY)
#define SMOOTH98_DEFLATE_SSE2 1
#include <emmintrin.h>
#endif
#if defined(SMOOTH98_AVX2)
#include <immintrin.h>
#endif

namespace picture {

namespace {

constexpr size_t hash_bits = 12;
// A hash slot holds the last place its hash was seen at, plus this: an empty
// slot (0) is then further back than any distance.
constexpr size_t slot_offset = window_bytes + 1;
constexpr size_t block_symbols = size_t{1} << 14;
constexpr int longest_precode = 7;
constexpr size_t longest_stored = 65535;

// A symbol of a block as one word: its literal byte or its length (as
// match_index_offset + length, so that both are indexes of one table of the
// block's code words), then the distance code (none_distance for a literal)
// and the value of the distance's extra bits. Writing it out is then the
// same few look-ups for a literal and a match.
constexpr int distance_code_shift = 9;
constexpr int extra_distance_shift = 14;
constexpr uint32_t none_distance = distance_codes;
constexpr size_t match_index_offset = 256 - shortest_match;
constexpr size_t litlen_indexes = match_index_offset + longest_match + 1;

// The byte of each length's code among the length codes.
constexpr std::array<uint8_t, longest_match + 1> make_length_codes() {
    std::array<uint8_t, longest_match + 1> table{};
    for (size_t code = 0; code < length_codes; ++code) {
        const size_t last =
            std::min(longest_match, length_base[code] + (size_t{1} << length_extra[code]) - 1);
        for (size_t length = length_base[code]; length <= last; ++length)
            table[length] = static_cast<uint8_t>(code);
    }
    return table;
}
constexpr std::array<uint8_t, longest_match + 1> length_code_of = make_length_codes();

// Each length's literal/length symbol.
constexpr std::array<uint16_t, longest_match + 1> make_length_symbols() {
    std::array<uint16_t, longest_match + 1> table{};
    for (size_t length = shortest_match; length <= longest_match; ++length)
        table[length] = static_cast<uint16_t>(first_length_code + length_code_of[length]);
    return table;
}
constexpr std::array<uint16_t, longest_match + 1> length_symbol_of = make_length_symbols();

// The distance code of distance d: d - 1 below 256 looks up the first half,
// larger ones look up (d - 1) / 128 in the second.
constexpr std::array<uint8_t, 512> make_distance_codes() {
    std::array<uint8_t, 512> table{};
    for (size_t code = 0; code < distance_codes; ++code) {
        const size_t first = distance_base[code];
        const size_t last = first + (size_t{1} << distance_extra[code]) - 1;
        for (size_t d = first; d <= last; ++d) {
            if (d - 1 < 256) table[d - 1] = static_cast<uint8_t>(code);
            table[256 + ((d - 1) >> 7)] = static_cast<uint8_t>(code);
        }
    }
    return table;
}
constexpr std::array<uint8_t, 512> distance_code_table = make_distance_codes();

size_t distance_code_of(size_t distance) {
    return distance_code_table[distance <= 256 ? distance - 1 : 256 + ((distance - 1) >> 7)];
}

// How many of the first `most` bytes at `a` and `b` are equal.
size_t common_length(const uint8_t* a, const uint8_t* b, size_t most) {
    size_t n = 0;
    for (; n + 8 <= most; n += 8) {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) {
            const uint64_t differ = x ^ y;
            const int same_bits = std::endian::native == std::endian::little
                                      ? std::countr_zero(differ)
                                      : std::countl_zero(differ);
            return n + static_cast<size_t>(same_bits) / 8;
        }
    }
    while (n < most && a[n] == b[n])
        ++n;
    return n;
}

// How many of the first equal_start_bytes at `a` and `b` are equal, from
// the first on: four comparisons of two vectors where the processor has
// them. Most matches are shorter, so that one step mostly settles a place.
constexpr size_t equal_start_bytes = 64;

#if defined(SMOOTH98_DEFLATE_SSE2)

size_t equal_start(const uint8_t* a, const uint8_t* b) {
    const auto equal_mask = [](const uint8_t* x, const uint8_t* y) {
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
        const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(left, right)));
    };
    uint64_t equal = 0;
    for (int k = 0; k < 4; ++k)
        equal |= uint64_t{equal_mask(a + 16 * k, b + 16 * k)} << (16 * k);
    return static_cast<size_t>(std::countr_zero(~equal));
}

#else

size_t equal_start(const uint8_t* a, const uint8_t* b) {
    return common_length(a, b, equal_start_bytes);
}

#endif

#if defined(SMOOTH98_AVX2)

// The search's form for processors with AVX2 and BMI (which every processor
// with AVX2 has so far): two comparisons of 32 bytes, a count of the
// trailing zeros that needs no test for a zero word, and shifts by a count
// without moving it to one register first.
#define SMOOTH98_AVX2_BMI_FUNCTION __attribute__((target("avx2,bmi,bmi2")))

SMOOTH98_AVX2_BMI_FUNCTION size_t equal_start_avx2(const uint8_t* a, const uint8_t* b) {
    const auto equal_mask = [](const uint8_t* x, const uint8_t* y) SMOOTH98_AVX2_BMI_FUNCTION {
        const __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x));
        const __m256i right = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y));
        return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(left, right)));
    };
    const uint64_t equal = equal_mask(a, b) | uint64_t{equal_mask(a + 32, b + 32)} << 32;
    return static_cast<size_t>(_tzcnt_u64(~equal));
}

#endif

// The value as it is, worked out where it stands: a choice between it and
// another then compiles to a conditional move, where the compiler would
// otherwise work it out inside a branch of the choice (which goes either
// way from one place to the next, and puts the branch on the search's path).
size_t in_register(size_t value) {
#if defined(__x86_64__) && defined(__GNUC__)
    asm("" : "+r"(value));
#endif
    return value;
}

uint32_t hash_of(const uint8_t* bytes) {
    uint32_t four = 0;
    std::memcpy(&four, bytes, 4);
    return (four * 2654435761u) >> (32 - hash_bits);
}

// Bits into bytes, first bit lowest, as deflate packs them: the bits not yet
// whole bytes and where the next byte goes. A plain value, so that a loop
// that writes many codes keeps it in registers.
struct BitSink {
    uint8_t* next;
    uint64_t bits = 0;
    int count = 0;

    // At most 56 bits between two calls of flush.
    void add(uint64_t more, int more_count) {
        bits |= more << count;
        count += more_count;
    }
    // The whole bytes of the bits added so far into the output (eight bytes
    // are written; the ones past the whole bytes are written over later).
    void flush() {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(next, &bits, sizeof bits);
        } else {
            for (int k = 0; k < 8; ++k)
                next[k] = static_cast<uint8_t>(bits >> (8 * k));
        }
        const int bytes = count >> 3;
        next += bytes;
        bits >>= 8 * bytes;
        count &= 7;
    }
};

// The bits written onto the end of a byte vector.
class BitWriter {
  public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out), used_(out.size()) {}

    // Room for `bytes` more.
    void reserve(size_t bytes) {
        used_ = static_cast<size_t>(sink_.next - out_.data());
        if (out_.size() < used_ + bytes + 8) {
            out_.resize(std::max(used_ + bytes + 8, 2 * out_.size()));
        }
        sink_.next = out_.data() + used_;
    }
    // The bits so far, to be written on and given back with resume.
    BitSink sink() const { return sink_; }
    void resume(const BitSink& sink) { sink_ = sink; }
    void put(uint32_t bits, int count) {
        sink_.add(bits, count);
        sink_.flush();
    }
    // The bits so far filled up to a whole byte with zeros.
    void align() {
        for (; sink_.count > 0; sink_.count -= 8, sink_.bits >>= 8)
            *sink_.next++ = static_cast<uint8_t>(sink_.bits);
        sink_.count = 0;
        sink_.bits = 0;
    }
    void put_bytes(const uint8_t* bytes, size_t size) {
        if (size > 0) std::memcpy(sink_.next, bytes, size);
        sink_.next += size;
    }
    void finish() {
        align();
        out_.resize(static_cast<size_t>(sink_.next - out_.data()));
    }

  private:
    std::vector<uint8_t>& out_;
    size_t used_;
    BitSink sink_{out_.data() + used_};
};

struct Code {
    // One entry more than any alphabet has, for a literal's distance: no
    // bits.
    std::array<uint8_t, litlen_codes + 1> lengths{};
    std::array<uint16_t, litlen_codes + 1> bits{};

    void make(const uint32_t* frequencies, size_t count, int longest) {
        huffman_lengths(frequencies, count, longest, lengths.data());
        canonical_codes(lengths.data(), count, bits.data());
    }
    void put(BitWriter& out, size_t symbol) const { out.put(bits[symbol], lengths[symbol]); }
};

// The code lengths of both codes as the precode's symbols: runs of a length
// as 16 (three to six more of the length before), runs of zeros as 17 (3 to
// 10) and 18 (11 to 138); each code's lengths on their own.
class LengthRuns {
  public:
    void add(const uint8_t* lengths, size_t count) {
        for (size_t i = 0; i < count;) {
            const uint8_t length = lengths[i];
            size_t run = 1;
            while (i + run < count && lengths[i + run] == length)
                ++run;
            i += run;
            if (length == 0) {
                add_zeros(run);
                continue;
            }
            item(length, 0);
            for (--run; run >= 3; run -= std::min<size_t>(run, 6))
                item(16, static_cast<uint8_t>(std::min<size_t>(run, 6) - 3));
            for (; run > 0; --run)
                item(length, 0);
        }
    }
    void make_code() { code_.make(frequencies_.data(), precode_codes, longest_precode); }
    // How many of the precode's lengths are sent, in its order.
    size_t sent_lengths() const {
        size_t sent = precode_codes;
        while (sent > 4 && code_.lengths[precode_order[sent - 1]] == 0)
            --sent;
        return sent;
    }
    uint64_t bits() const {
        uint64_t total = 3 * sent_lengths();
        for (size_t n = 0; n < count_; ++n)
            total += code_.lengths[symbols_[n]] + extra_bits(symbols_[n]);
        return total;
    }
    void put(BitWriter& out) const {
        for (size_t k = 0; k < sent_lengths(); ++k)
            out.put(code_.lengths[precode_order[k]], 3);
        for (size_t n = 0; n < count_; ++n) {
            code_.put(out, symbols_[n]);
            out.put(extras_[n], extra_bits(symbols_[n]));
        }
    }

  private:
    static int extra_bits(uint8_t symbol) {
        return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0;
    }
    void add_zeros(size_t run) {
        for (; run >= 11; run -= std::min<size_t>(run, 138))
            item(18, static_cast<uint8_t>(std::min<size_t>(run, 138) - 11));
        if (run >= 3) {
            item(17, static_cast<uint8_t>(run - 3));
            return;
        }
        for (; run > 0; --run)
            item(0, 0);
    }
    void item(uint8_t symbol, uint8_t extra) {
        symbols_[count_] = symbol;
        extras_[count_++] = extra;
        ++frequencies_[symbol];
    }

    std::array<uint8_t, litlen_codes + distance_codes> symbols_{};
    std::array<uint8_t, litlen_codes + distance_codes> extras_{};
    size_t count_ = 0;
    std::array<uint32_t, precode_codes> frequencies_{};
    Code code_;
};

class Deflater {
  public:
    Deflater(const uint8_t* data, size_t size, size_t row_bytes, std::vector<uint8_t>& out)
        : data_(data),
          size_(size),
          row_bytes_(row_bytes),
          out_(out),
          hash_(size_t{1} << hash_bits, 0) {}

    void run() {
#if defined(SMOOTH98_AVX2)
        if (processor_has_avx2() && processor_has_bmi()) return search_avx2();
#endif
        search<equal_start>();
    }

  private:
    using EqualStart = size_t (*)(const uint8_t*, const uint8_t*);

#if defined(SMOOTH98_AVX2)
    // The whole search compiled for AVX2, its comparisons inlined.
    SMOOTH98_AVX2_BMI_FUNCTION __attribute__((flatten)) void search_avx2() {
        search<equal_start_avx2>();
    }
#endif

    // Symbol after symbol from the first byte on, each the longest match
    // found for the bytes at its place or the byte there.
    template <EqualStart equal_start>
    void search() {
        size_t at = 0;
        while (at < size_) {
            size_t distance = 1;
            size_t length = 0;
            size_t advance = 0;
            if (at >= up_distance_ && at + inside_bytes <= size_) {
                advance = longest_inside<equal_start>(at, length, distance);
            } else {
                length = longest_at(at, distance);
                advance = length >= shortest_match ? length : 1;
            }
            add_symbol(data_[at], length, distance);
            at += advance;
            if (symbol_count_ == block_symbols) end_block(at, false);
        }
        end_block(at, true);
        out_.finish();
    }

    // The longest match for the bytes at `at`, and its distance.
    size_t longest_at(size_t at, size_t& distance) {
        const size_t most = std::min(longest_match, size_ - at);
        size_t best = 0;
        // A place can only give a longer match if it matches the byte
        // after the best one so far.
        const auto consider = [&](size_t from) {
            if (data_[from + best] != data_[at + best]) return;
            const size_t length = common_length(data_ + at, data_ + from, most);
            if (length > best) {
                best = length;
                distance = at - from;
            }
        };
        if (at >= 1) consider(at - 1);
        if (best < most && row_bytes_ > 0 && row_bytes_ <= window_bytes && at >= row_bytes_) {
            consider(at - row_bytes_);
        }
        if (most >= 4) {
            uint32_t& slot = hash_[hash_of(data_ + at)];
            const size_t seen_distance = at + slot_offset - slot;
            slot = static_cast<uint32_t>(at + slot_offset);
            if (best < most && seen_distance <= window_bytes) consider(at - seen_distance);
        }
        return best;
    }
    // The bytes a search from a place reads: the longest match, in steps
    // of equal_start.
    static constexpr size_t inside_bytes =
        (longest_match + equal_start_bytes - 1) / equal_start_bytes * equal_start_bytes;

    // The same as longest_at for a place with a byte before it, a row above
    // it (when rows are looked for) and inside_bytes from it: the three
    // places compared with the bytes at `at` side by side, equal_start_bytes
    // at a time (a place that is not there stands in as the byte before,
    // which comes first and so wins any tie with it). The lengths are chosen
    // between without branches, which would go either way from one place to
    // the next; most matches end within the first step. Gives the bytes the
    // symbol covers: the next place waits for it, so it is worked out from
    // the byte before's and the row up's choice, which is ready early, with
    // one comparison of the hashed place's length.
    template <EqualStart equal_start>
    size_t longest_inside(size_t at, size_t& length, size_t& distance) {
        const uint8_t* here = data_ + at;
        uint32_t& slot = hash_[hash_of(here)];
        const uint32_t seen = slot;
        slot = static_cast<uint32_t>(at + slot_offset);
        // A slot holds an earlier place plus slot_offset, so it is within
        // the window when it is larger than `at`.
        const bool seen_near = seen > at;
        const uint8_t* hashed = seen_near ? data_ + (seen - slot_offset) : here - 1;
        const size_t hash_distance = seen_near ? at + slot_offset - seen : 1;
        const uint8_t* before = here - 1;
        const uint8_t* up = here - up_distance_;
        size_t before_length = equal_start(here, before);
        size_t up_length = equal_start(here, up);
        size_t hashed_length = equal_start(here, hashed);
        // A length is at most equal_start_bytes, a power of two.
        if (((before_length | up_length | hashed_length) & equal_start_bytes) != 0) {
            go_on<equal_start>(here, before, before_length);
            go_on<equal_start>(here, up, up_length);
            go_on<equal_start>(here, hashed, hashed_length);
        }
        const bool up_longer = up_length > before_length;
        const size_t near_best = up_longer ? up_length : before_length;
        const size_t near_distance = up_longer ? up_distance_ : 1;
        // near_best if it is a match, else 1.
        const size_t short_near = 0 - static_cast<size_t>(near_best < shortest_match);
        const size_t near_advance = in_register(near_best - ((near_best - 1) & short_near));
        const bool hashed_longer = hashed_length > near_best;
        length = hashed_longer ? hashed_length : near_best;
        distance = hashed_longer ? hash_distance : near_distance;
        // The hashed place covers its length if it wins and is a match,
        // otherwise the near choice stands (a literal where the hashed place
        // wins with fewer than shortest_match).
        const size_t threshold = std::max(near_best, shortest_match - 1);
        return hashed_length > threshold ? hashed_length : near_advance;
    }

    // A match that was equal over the whole first step carried on to its
    // end, the longest at most.
    template <EqualStart equal_start>
    static void go_on(const uint8_t* here, const uint8_t* from, size_t& length) {
        if (length < equal_start_bytes) return;
        size_t equal = equal_start_bytes;
        while (equal == equal_start_bytes && length < longest_match) {
            equal = equal_start(here + length, from + length);
            length += equal;
        }
        length = std::min(length, longest_match);
    }

    // A match of this length and distance, or the literal byte if it is
    // shorter than the shortest. Both are worked out and one is taken
    // without a branch, which would go either way; the work is done while
    // the search waits for the next place's bytes.
    void add_symbol(uint8_t byte, size_t length, size_t distance) {
        const uint32_t length_symbol = length_symbol_of[length];
        const size_t distance_code = distance_code_of(distance);
        const auto match_symbol = static_cast<uint32_t>(
            (match_index_offset + length) | distance_code << distance_code_shift |
            (distance - distance_base[distance_code]) << extra_distance_shift);
        const uint32_t literal_symbol = byte | none_distance << distance_code_shift;
        // All ones for a match: the choices below are then plain arithmetic.
        const uint32_t match = 0u - static_cast<uint32_t>(length >= shortest_match);
        symbols_[symbol_count_++] = literal_symbol ^ ((literal_symbol ^ match_symbol) & match);
        const uint32_t litlen = byte ^ ((byte ^ length_symbol) & match);
        ++litlen_frequencies_[litlen];
        ++distance_frequencies_[none_distance ^
                                ((none_distance ^ static_cast<uint32_t>(distance_code)) & match)];
    }

    void end_block(size_t end, bool last);
    void put_stored(size_t end, bool last);
    void put_symbols(const Code& litlen, const Code& distances);
    uint64_t symbol_bits(const Code& litlen, const Code& distances) const;

    const uint8_t* data_;
    size_t size_;
    size_t row_bytes_;
    // The distance of the row above, or of the byte before when rows are
    // not looked for.
    size_t up_distance_ = row_bytes_ > 0 && row_bytes_ <= window_bytes ? row_bytes_ : 1;
    BitWriter out_;
    std::vector<uint32_t> hash_;
    std::unique_ptr<uint32_t[]> symbols_ =
        std::make_unique_for_overwrite<uint32_t[]>(block_symbols);
    size_t symbol_count_ = 0;
    size_t block_start_ = 0;
    std::array<uint32_t, litlen_codes> litlen_frequencies_{};
    // One more for the literals, which have no distance.
    std::array<uint32_t, distance_codes + 1> distance_frequencies_{};
};

// The block from block_start_ to `end`, with codes of its own or stored,
// whichever is shorter.
void Deflater::end_block(size_t end, bool last) {
    litlen_frequencies_[end_of_block] = 1;
    Code litlen;
    Code distances;
    litlen.make(litlen_frequencies_.data(), litlen_codes, longest_code);
    distances.make(distance_frequencies_.data(), distance_codes, longest_code);
    size_t litlen_sent = litlen_codes;
    while (litlen_sent > 257 && litlen.lengths[litlen_sent - 1] == 0)
        --litlen_sent;
    size_t distances_sent = distance_codes;
    while (distances_sent > 1 && distances.lengths[distances_sent - 1] == 0)
        --distances_sent;
    LengthRuns runs;
    runs.add(litlen.lengths.data(), litlen_sent);
    runs.add(distances.lengths.data(), distances_sent);
    runs.make_code();
    const uint64_t coded_bits = 3 + 5 + 5 + 4 + runs.bits() + symbol_bits(litlen, distances);
    const size_t stored_pieces =
        std::max<size_t>(1, (end - block_start_ + longest_stored - 1) / longest_stored);
    const uint64_t stored_bits = 8 * (end - block_start_) + stored_pieces * (3 + 7 + 32);
    if (stored_bits < coded_bits) {
        out_.reserve(static_cast<size_t>(stored_bits / 8 + 8));
        put_stored(end, last);
    } else {
        out_.reserve(static_cast<size_t>(coded_bits / 8 + 8));
        out_.put(last ? 1 : 0, 1);
        out_.put(2, 2);  // codes of its own
        out_.put(static_cast<uint32_t>(litlen_sent - 257), 5);
        out_.put(static_cast<uint32_t>(distances_sent - 1), 5);
        out_.put(static_cast<uint32_t>(runs.sent_lengths() - 4), 4);
        runs.put(out_);
        put_symbols(litlen, distances);
    }
    symbol_count_ = 0;
    litlen_frequencies_.fill(0);
    distance_frequencies_.fill(0);
    block_start_ = end;
}

void Deflater::put_stored(size_t end, bool last) {
    size_t at = block_start_;
    do {
        const size_t size = std::min(longest_stored, end - at);
        out_.put(last && at + size == end ? 1 : 0, 1);
        out_.put(0, 2);  // stored
        out_.align();
        out_.put(static_cast<uint32_t>(size), 16);
        out_.put(static_cast<uint32_t>(~size & 0xffff), 16);
        out_.put_bytes(data_ + at, size);
        at += size;
    } while (at < end);
}

uint64_t Deflater::symbol_bits(const Code& litlen, const Code& distances) const {
    uint64_t total = 0;
    for (size_t s = 0; s < litlen_codes; ++s) {
        const size_t extra = s >= first_length_code ? length_extra[s - first_length_code] : 0;
        total += uint64_t{litlen_frequencies_[s]} * (litlen.lengths[s] + extra);
    }
    for (size_t s = 0; s < distance_codes; ++s)
        total += uint64_t{distance_frequencies_[s]} * (distances.lengths[s] + distance_extra[s]);
    return total;
}

// The code words put_symbols writes a block's symbols with: the bits and
// their count (at bit 24) of each literal and of each length with its extra
// bits, and of each distance code the bits, their count (at bit 16, where
// the extra bits go) and the count with the extra bits (at bit 24).
constexpr int code_count_shift = 16;
constexpr int whole_count_shift = 24;

std::array<uint32_t, litlen_indexes> litlen_words(const Code& litlen) {
    std::array<uint32_t, litlen_indexes> words{};
    for (size_t byte = 0; byte < 256; ++byte)
        words[byte] = litlen.bits[byte] | uint32_t{litlen.lengths[byte]} << whole_count_shift;
    for (size_t length = shortest_match; length <= longest_match; ++length) {
        const size_t code = length_code_of[length];
        const size_t symbol = first_length_code + code;
        words[match_index_offset + length] =
            (litlen.bits[symbol] | static_cast<uint32_t>(length - length_base[code])
                                       << litlen.lengths[symbol]) |
            static_cast<uint32_t>(litlen.lengths[symbol] + length_extra[code]) << whole_count_shift;
    }
    return words;
}

// The literals' "distance" has no bits: its word stays 0.
std::array<uint32_t, distance_codes + 1> distance_words(const Code& distances) {
    std::array<uint32_t, distance_codes + 1> words{};
    for (size_t code = 0; code < distance_codes; ++code) {
        words[code] = distances.bits[code] | uint32_t{distances.lengths[code]} << code_count_shift |
                      static_cast<uint32_t>(distances.lengths[code] + distance_extra[code])
                          << whole_count_shift;
    }
    return words;
}

void Deflater::put_symbols(const Code& litlen, const Code& distances) {
    const std::array<uint32_t, litlen_indexes> litlen_word = litlen_words(litlen);
    const std::array<uint32_t, distance_codes + 1> distance_word = distance_words(distances);
    BitSink sink = out_.sink();
    const uint32_t* const symbols = symbols_.get();
    for (size_t n = 0; n < symbol_count_; ++n) {
        const uint32_t symbol = symbols[n];
        const uint32_t litlen_part = litlen_word[symbol & 0x1ff];
        const uint32_t distance_part = distance_word[symbol >> distance_code_shift & 0x1f];
        const uint64_t distance_bits =
            (distance_part & 0xffff) | uint64_t{symbol >> extra_distance_shift}
                                           << (distance_part >> code_count_shift & 0xff);
        const auto litlen_count = static_cast<int>(litlen_part >> whole_count_shift);
        sink.add((litlen_part & 0xffffff) | distance_bits << litlen_count,
                 litlen_count + static_cast<int>(distance_part >> whole_count_shift));
        sink.flush();
    }
    out_.resume(sink);
    litlen.put(out_, end_of_block);
}

}  // namespace

void deflate_rows(const uint8_t* data, size_t size, size_t row_bytes, std::vector<uint8_t>& out) {
    Deflater(data, size, row_bytes, out).run();
}

}  // namespace picture
