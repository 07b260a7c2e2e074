// The bits of a Pi bitstream, high bit of each byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picture::pi {

class BitReader {
  public:
    BitReader(const uint8_t* bytes, size_t size) : bytes_(bytes), bits_(size * 8) {}

    // False once the bits are used up: the read bit is then 0.
    bool good() const { return !past_end_; }
    size_t bits_read() const { return at_; }

    unsigned bit() {
        if (at_ >= bits_) {
            past_end_ = true;
            return 0;
        }
        const unsigned value = bytes_[at_ / 8] >> (7 - at_ % 8) & 1u;
        ++at_;
        return value;
    }
    unsigned bits(int count) {
        unsigned value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 1 | bit();
        return value;
    }

  private:
    const uint8_t* bytes_;
    size_t bits_;
    size_t at_ = 0;
    bool past_end_ = false;
};

class BitWriter {
  public:
    void bit(unsigned value) {
        if (used_ == 0) bytes_.push_back(0);
        if (value) bytes_.back() = static_cast<uint8_t>(bytes_.back() | 0x80u >> used_);
        used_ = (used_ + 1) % 8;
    }
    void bits(unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bit(value >> i & 1u);
    }
    std::vector<uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
    int used_ = 0;
};

}  // namespace picture::pi
