#include "picture/pi_codes.h"

#include "picture/pi_format.h"

namespace picture::pi {

int read_colour_place(BitReader& in) {
    if (in.bit()) return static_cast<int>(in.bit());
    if (!in.bit()) return 2 + static_cast<int>(in.bit());
    if (!in.bit()) return 4 + static_cast<int>(in.bits(2));
    return 8 + static_cast<int>(in.bits(3));
}

void write_colour_place(BitWriter& out, int place) {
    const auto value = static_cast<unsigned>(place);
    if (place < 2) {
        out.bits(0b10u | value, 2);
    } else if (place < 4) {
        out.bits(0b000u | (value - 2), 3);
    } else if (place < 8) {
        out.bits(0b01000u | (value - 4), 5);
    } else {
        out.bits(0b011000u | (value - 8), 6);
    }
}

int read_position(BitReader& in) {
    const unsigned first = in.bits(2);
    if (first < 3) return static_cast<int>(first);
    return up_right + static_cast<int>(in.bit());
}

void write_position(BitWriter& out, int position) {
    if (position < up_right) {
        out.bits(static_cast<unsigned>(position), 2);
    } else {
        out.bits(0b110u | static_cast<unsigned>(position - up_right), 3);
    }
}

int position_code_bits(int position) {
    return position < up_right ? 2 : 3;
}

bool read_length(BitReader& in, uint32_t& length) {
    int prefix = 0;
    while (in.bit()) {
        if (++prefix > longest_length_prefix) return false;
    }
    length = (uint32_t{1} << prefix) + in.bits(prefix);
    return true;
}

namespace {

int prefix_of(uint32_t length) {
    int prefix = 0;
    while (length >> (prefix + 1))
        ++prefix;
    return prefix;
}

}  // namespace

void write_length(BitWriter& out, uint32_t length) {
    const int prefix = prefix_of(length);
    for (int i = 0; i < prefix; ++i)
        out.bit(1);
    out.bit(0);
    out.bits(length - (uint32_t{1} << prefix), prefix);
}

int length_code_bits(uint32_t length) {
    return 2 * prefix_of(length) + 1;
}

}  // namespace picture::pi
