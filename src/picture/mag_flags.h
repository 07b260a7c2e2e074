// Flag A and flag B: each line's flag bytes, kept as the exclusive-or with
// the line above, one flag A bit saying whether flag B holds that byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/mag_sections.h"

namespace picture::mag {

// Reads the flag bytes back line by line. Flag A has been found long enough
// for every line; flag B is checked as it is read.
class FlagReader {
  public:
    FlagReader(Span flag_a, Span flag_b, int flag_bytes_per_line);
    // The next line's flag bytes into line(); false when flag B has fewer
    // bytes than flag A asks for.
    bool next_line();
    const std::vector<uint8_t>& line() const { return line_; }

  private:
    bool next_flag_a_bit();

    Span flag_a_;
    Span flag_b_;
    size_t flag_a_bit_ = 0;
    size_t flag_b_at_ = 0;
    std::vector<uint8_t> line_;
};

struct EncodedFlags {
    std::vector<uint8_t> flag_a;
    std::vector<uint8_t> flag_b;
};
// `flag_bytes` holds every line's flag bytes, line after line.
EncodedFlags encode_flags(const std::vector<uint8_t>& flag_bytes, int flag_bytes_per_line);

}  // namespace picture::mag
