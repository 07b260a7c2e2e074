#include "picture/mag_flags.h"

namespace picture::mag {

namespace {

constexpr int bits_per_byte = 8;

}  // namespace

FlagReader::FlagReader(Span flag_a, Span flag_b, int flag_bytes_per_line)
    : flag_a_(flag_a), flag_b_(flag_b), line_(static_cast<size_t>(flag_bytes_per_line), 0) {}

bool FlagReader::next_flag_a_bit() {
    const uint8_t byte = flag_a_.data[flag_a_bit_ / bits_per_byte];
    const int bit = bits_per_byte - 1 - static_cast<int>(flag_a_bit_ % bits_per_byte);
    ++flag_a_bit_;
    return (byte >> bit & 1) != 0;
}

bool FlagReader::next_line() {
    for (uint8_t& flags : line_) {
        if (!next_flag_a_bit()) continue;
        if (flag_b_at_ == flag_b_.size) return false;
        flags ^= flag_b_.data[flag_b_at_++];
    }
    return true;
}

EncodedFlags encode_flags(const std::vector<uint8_t>& flag_bytes, int flag_bytes_per_line) {
    EncodedFlags encoded;
    encoded.flag_a.assign((flag_bytes.size() + bits_per_byte - 1) / bits_per_byte, 0);
    const auto per_line = static_cast<size_t>(flag_bytes_per_line);
    for (size_t at = 0; at < flag_bytes.size(); ++at) {
        const uint8_t above = at >= per_line ? flag_bytes[at - per_line] : 0;
        const auto change = static_cast<uint8_t>(flag_bytes[at] ^ above);
        if (change == 0) continue;
        encoded.flag_a[at / bits_per_byte] |= static_cast<uint8_t>(0x80 >> (at % bits_per_byte));
        encoded.flag_b.push_back(change);
    }
    return encoded;
}

}  // namespace picture::mag
