#include "picture/inflater.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "picture/decode_table.h"
#include "picture/deflate_format.h"

namespace picture {

namespace {

// The window: the history a match may reach back into, then the bytes
// inflated since the last hand-over, then room for one more match and the
// few bytes a copy writes past it.
constexpr size_t stretch_bytes = 2 * window_bytes;
constexpr size_t make_room_at = window_bytes + stretch_bytes;
constexpr size_t copy_step = 16;
constexpr size_t fixed_steps = 4;
constexpr size_t fixed_bytes = fixed_steps * copy_step;
constexpr size_t buffer_bytes = make_room_at + longest_match + fixed_bytes;
constexpr size_t stored_header_bytes = 4;

// The stream's bits, first bit lowest; past its end, zeros.
class BitReader {
  public:
    BitReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // At least 56 bits at hand.
    void refill() {
        if (far_from_end()) {
            refill_far_from_end();
            return;
        }
        for (; count_ <= 56; count_ += 8, ++at_)
            bits_ |= uint64_t{at_ < size_ ? data_[at_] : uint8_t{0}} << count_;
    }
    // Whether eight more bytes can be read at once.
    bool far_from_end() const { return at_ + 8 <= size_; }
    // The same as refill, without looking where the end is.
    void refill_far_from_end() {
        uint64_t word = 0;
        std::memcpy(&word, data_ + at_, sizeof word);
        if constexpr (std::endian::native == std::endian::big) word = swapped(word);
        bits_ |= word << count_;
        at_ += (63 - count_) >> 3;
        count_ |= 56;
    }
    uint64_t peek() const { return bits_; }
    void drop(uint32_t count) {
        bits_ >>= count;
        count_ -= count;
    }
    uint32_t take(uint32_t count) {
        const uint32_t value = static_cast<uint32_t>(bits_ & ((uint64_t{1} << count) - 1));
        drop(count);
        return value;
    }
    // The bits of a table entry dropped, code and extra bits; the value of
    // the extra bits.
    uint32_t take_entry(uint32_t entry) {
        const uint32_t all = entry_bits(entry);
        const uint32_t extra = entry_extra(entry);
        const uint64_t bits = bits_;
        drop(all);
        return static_cast<uint32_t>(bits >> (all - extra)) & ((1u << extra) - 1);
    }
    // To the next whole byte, the bytes read ahead given back.
    void to_byte() {
        drop(count_ % 8);
        at_ -= count_ / 8;
        count_ = 0;
        bits_ = 0;
    }
    // After to_byte: where the next byte is, which may be past the end.
    size_t at() const { return at_; }
    void skip_to(size_t at) { at_ = at; }
    bool past_end() const { return at_ * 8 > size_ * 8 + count_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

  private:
    static uint64_t swapped(uint64_t word) {
        uint64_t out = 0;
        for (int k = 0; k < 8; ++k, word >>= 8)
            out = out << 8 | (word & 0xff);
        return out;
    }

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    uint64_t bits_ = 0;
    uint32_t count_ = 0;
};

struct FixedTables {
    uint32_t litlen[litlen_table_size];
    uint32_t distance[distance_table_size];
};

// The codes of the blocks that carry none of their own: lengths 8, 9, 7, 8
// for the literal/length symbols, 5 for all 32 distance symbols (the last
// two of each stand for nothing).
const FixedTables& fixed_tables() {
    static const auto tables = [] {
        auto made = std::make_unique<FixedTables>();
        uint8_t lengths[fixed_litlen_codes];
        std::fill(lengths, lengths + 144, uint8_t{8});
        std::fill(lengths + 144, lengths + 256, uint8_t{9});
        std::fill(lengths + 256, lengths + 280, uint8_t{7});
        std::fill(lengths + 280, lengths + fixed_litlen_codes, uint8_t{8});
        make_decode_table(lengths, fixed_litlen_codes, Alphabet::litlen, made->litlen,
                          litlen_table_size);
        std::fill(lengths, lengths + 32, uint8_t{5});
        make_decode_table(lengths, 32, Alphabet::distance, made->distance, distance_table_size);
        return made;
    }();
    return *tables;
}

class StreamInflater {
  public:
    StreamInflater(const uint8_t* data, size_t size, size_t most_bytes, const InflatedBytes& sink)
        : in_(data, size),
          most_bytes_(most_bytes),
          sink_(sink),
          buffer_(std::make_unique_for_overwrite<uint8_t[]>(buffer_bytes)) {}

    bool run(size_t& used) {
        for (bool last = false; !last;) {
            in_.refill();
            last = in_.take(1) == 1;
            const uint32_t type = in_.take(2);
            const bool read = type == 0 ? stored_block()
                              : type == 1
                                  ? coded_block(fixed_tables().litlen, fixed_tables().distance)
                              : type == 2 ? own_codes() && coded_block(litlen_, distance_)
                                          : false;
            if (!read || in_.past_end()) return false;
        }
        in_.to_byte();
        used = in_.at();
        return used <= in_.size() && hand_on();
    }

  private:
    size_t inflated() const { return before_ + out_; }

    bool hand_on() {
        const bool taken = out_ == handed_ || sink_(buffer_.get() + handed_, out_ - handed_);
        handed_ = out_;
        return taken;
    }
    // Everything inflated handed on, and only the history kept.
    bool make_room() {
        if (!hand_on()) return false;
        std::memmove(buffer_.get(), buffer_.get() + out_ - window_bytes, window_bytes);
        before_ += out_ - window_bytes;
        out_ = handed_ = window_bytes;
        return true;
    }

    bool stored_block();
    bool own_codes();
    bool read_lengths(size_t count, uint8_t* lengths);
    bool coded_block(const uint32_t* litlen, const uint32_t* distance);
    enum class Coded { ended, refused, near_an_end };
    Coded coded_far_from_ends(const uint32_t* litlen, const uint32_t* distance);

    BitReader in_;
    size_t most_bytes_;
    const InflatedBytes& sink_;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t out_ = 0;     // where the next byte goes in the buffer
    size_t handed_ = 0;  // the first byte not handed on
    size_t before_ = 0;  // bytes inflated before the buffer's first
    uint32_t precode_[precode_table_size] = {};
    uint32_t litlen_[litlen_table_size] = {};
    uint32_t distance_[distance_table_size] = {};
};

// A length, its complement, and that many bytes as they are.
bool StreamInflater::stored_block() {
    in_.to_byte();
    size_t at = in_.at();
    const uint8_t* data = in_.data();
    if (at > in_.size() || in_.size() - at < stored_header_bytes) return false;
    const size_t length = data[at] | data[at + 1] << 8;
    const size_t complement = data[at + 2] | data[at + 3] << 8;
    if (length != (~complement & 0xffff)) return false;
    at += stored_header_bytes;
    if (in_.size() - at < length || most_bytes_ - inflated() < length) return false;
    for (size_t left = length; left > 0;) {
        if (out_ > make_room_at && !make_room()) return false;
        const size_t piece = std::min(left, buffer_bytes - out_);
        std::memcpy(buffer_.get() + out_, data + at, piece);
        out_ += piece;
        at += piece;
        left -= piece;
    }
    in_.skip_to(at);
    return true;
}

// The block's codes: how many lengths of each, the precode's lengths, and
// through the precode the lengths of both codes.
bool StreamInflater::own_codes() {
    in_.refill();
    const size_t litlen_count = first_length_code + in_.take(5);
    const size_t distance_count = 1 + in_.take(5);
    const size_t precode_count = 4 + in_.take(4);
    if (litlen_count > litlen_codes || distance_count > distance_codes) return false;
    uint8_t precode_lengths[precode_codes] = {};
    for (size_t k = 0; k < precode_count; ++k) {
        in_.refill();
        precode_lengths[precode_order[k]] = static_cast<uint8_t>(in_.take(3));
    }
    if (!make_decode_table(precode_lengths, precode_codes, Alphabet::precode, precode_,
                           precode_table_size)) {
        return false;
    }
    uint8_t lengths[litlen_codes + distance_codes];
    if (!read_lengths(litlen_count + distance_count, lengths)) return false;
    if (lengths[end_of_block] == 0) return false;
    return make_decode_table(lengths, litlen_count, Alphabet::litlen, litlen_, litlen_table_size) &&
           make_decode_table(lengths + litlen_count, distance_count, Alphabet::distance, distance_,
                             distance_table_size);
}

// Lengths 0 to 15 as they are; 16 repeats the length before 3 to 6 times
// (there must be one), 17 and 18 give 3 to 10 and 11 to 138 zeros; no
// repeat may run past the last length.
bool StreamInflater::read_lengths(size_t count, uint8_t* lengths) {
    constexpr uint32_t precode_mask = (1u << precode_root_bits) - 1;
    for (size_t have = 0; have < count;) {
        in_.refill();
        const uint32_t entry = precode_[in_.peek() & precode_mask];
        in_.drop(entry_bits(entry));
        const uint32_t symbol = entry_value(entry);
        if (symbol < 16) {
            lengths[have++] = static_cast<uint8_t>(symbol);
            continue;
        }
        if (symbol == 16 && have == 0) return false;
        const uint8_t repeated = symbol == 16 ? lengths[have - 1] : uint8_t{0};
        const size_t times = symbol == 16   ? 3 + in_.take(2)
                             : symbol == 17 ? 3 + in_.take(3)
                                            : 11 + in_.take(7);
        if (count - have < times) return false;
        std::fill(lengths + have, lengths + have + times, repeated);
        have += times;
    }
    return true;
}

// The entry of the symbol whose code starts `bits`; nothing is dropped.
uint32_t lookup(uint64_t bits, const uint32_t* table, uint32_t root_bits) {
    const uint32_t entry = table[bits & ((1u << root_bits) - 1)];
    if (entry_kind(entry) != EntryKind::link) return entry;
    return table[entry_value(entry) + ((bits >> root_bits) & ((1u << entry_extra(entry)) - 1))];
}

// A match copied forwards from `distance` back, so that one that overlaps
// itself repeats. Up to fixed_bytes - 1 bytes past it may be written, which
// later bytes write over. The matches up to fixed_bytes long that reach
// back at least a step (most of those of a picture's rows) take fixed_steps
// steps of copy_step bytes without a look at their length, whose varying
// end would be mispredicted; longer ones that do not overlap go in one
// copy, a byte repeated in one fill. The others overlap: copy_step bytes a
// step where they reach back that far, else their first `distance` bytes
// repeated from a pattern of one step, written each time as far on as
// whole repeats go.
void copy_match(uint8_t* to, size_t length, size_t distance) {
    uint8_t* const end = to + length;
    const uint8_t* from = to - distance;
    if (distance >= copy_step && length <= fixed_bytes) {
        for (size_t k = 0; k < fixed_steps; ++k)
            std::memcpy(to + k * copy_step, from + k * copy_step, copy_step);
    } else if (distance >= length) {
        std::memcpy(to, from, length);
    } else if (distance == 1) {
        std::memset(to, *from, length);
    } else if (distance >= copy_step) {
        for (; to < end; to += copy_step, from += copy_step)
            std::memcpy(to, from, copy_step);
    } else {
        uint8_t pattern[copy_step];
        for (size_t k = 0, j = 0; k < copy_step; ++k, j = j + 1 == distance ? 0 : j + 1)
            pattern[k] = from[j];
        const size_t stride = copy_step - copy_step % distance;
        for (; to < end; to += stride)
            std::memcpy(to, pattern, copy_step);
    }
}

// The symbols of a coded block while the ends are far: eight bytes of the
// stream can be read at once, and the longest match fits in the window and
// under the most bytes. Only the codes and the distances are then checked,
// the bits are kept in registers, and the next symbol is looked up before a
// match is copied. Stops at the end of the block, at a fault, or near an
// end, where the careful loop takes over.
StreamInflater::Coded StreamInflater::coded_far_from_ends(const uint32_t* litlen,
                                                          const uint32_t* distance) {
    if (out_ + longest_match > make_room_at || most_bytes_ - inflated() < longest_match ||
        !in_.far_from_end()) {
        return Coded::near_an_end;
    }
    BitReader in = in_;
    uint8_t* const start = buffer_.get();
    uint8_t* out = start + out_;
    uint8_t* const far_end =
        start + std::min(make_room_at, out_ + (most_bytes_ - inflated())) - longest_match;
    const size_t before = before_;
    in.refill_far_from_end();
    uint32_t symbol = lookup(in.peek(), litlen, litlen_root_bits);
    // The symbol's bits are at hand, not yet dropped. The stream is read on
    // before they are (56 bits: a length's code and extra bits, a distance's
    // code and extra bits), so that where the next symbol's bits start
    // waits only on the shift that drops this one's.
    while (out <= far_end && in.far_from_end()) {
        in.refill_far_from_end();
        const EntryKind kind = entry_kind(symbol);
        if (kind == EntryKind::literal) {
            in.drop(entry_bits(symbol));
            *out++ = static_cast<uint8_t>(entry_value(symbol));
            symbol = lookup(in.peek(), litlen, litlen_root_bits);
            continue;
        }
        if (kind != EntryKind::base) {
            in.drop(entry_bits(symbol));
            in_ = in;
            out_ = static_cast<size_t>(out - start);
            return kind == EntryKind::end ? Coded::ended : Coded::refused;
        }
        const size_t length = entry_value(symbol) + in.take_entry(symbol);
        const uint32_t place = lookup(in.peek(), distance, distance_root_bits);
        const size_t back = entry_value(place) + in.take_entry(place);
        if (entry_kind(place) != EntryKind::base ||
            back > before + static_cast<size_t>(out - start))
            return Coded::refused;
        uint8_t* const to = out;
        out += length;
        symbol = lookup(in.peek(), litlen, litlen_root_bits);
        copy_match(to, length, back);
    }
    in_ = in;
    out_ = static_cast<size_t>(out - start);
    return Coded::near_an_end;
}

// Far from the ends the fast loop; near them one symbol at a time, each
// checked against both ends.
bool StreamInflater::coded_block(const uint32_t* litlen, const uint32_t* distance) {
    for (;;) {
        if (out_ + longest_match > make_room_at && !make_room()) return false;
        const Coded coded = coded_far_from_ends(litlen, distance);
        if (coded != Coded::near_an_end) return coded == Coded::ended;
        in_.refill();
        const uint32_t symbol = lookup(in_.peek(), litlen, litlen_root_bits);
        const EntryKind kind = entry_kind(symbol);
        if (kind == EntryKind::literal) {
            if (inflated() == most_bytes_) return false;
            in_.drop(entry_bits(symbol));
            buffer_[out_++] = static_cast<uint8_t>(entry_value(symbol));
            continue;
        }
        if (kind == EntryKind::end) {
            in_.drop(entry_bits(symbol));
            return true;
        }
        if (kind != EntryKind::base) return false;
        const size_t length = entry_value(symbol) + in_.take_entry(symbol);
        const uint32_t place = lookup(in_.peek(), distance, distance_root_bits);
        if (entry_kind(place) != EntryKind::base) return false;
        const size_t back = entry_value(place) + in_.take_entry(place);
        if (back > inflated() || most_bytes_ - inflated() < length) return false;
        copy_match(buffer_.get() + out_, length, back);
        out_ += length;
    }
}

}  // namespace

bool inflate_stream(const uint8_t* data, size_t size, size_t most_bytes, const InflatedBytes& sink,
                    size_t& used) {
    return StreamInflater(data, size, most_bytes, sink).run(used);
}

}  // namespace picture
