#include "picture/pi_codes.h"
#include "picture/pi_format.h"
#include "picture/pi_pixels.h"

namespace picture::pi {

namespace {

class Decoder {
  public:
    Decoder(const uint8_t* data, size_t size, int width, int height)
        : in_(data, size),
          width_(width),
          start_(size_t{lines_above} * static_cast<size_t>(width)),
          end_(start_ + static_cast<size_t>(width) * static_cast<size_t>(height)),
          stream_(end_, 0) {}

    // Every code is read whole before it is used: a stream cut anywhere
    // leaves the pixels before the cut, and says how many there are.
    bool run(std::string& why) {
        at_ = start_;
        if (!fill_lines_above()) return ends_early(why);
        int previous = no_position;
        while (at_ < end_) {
            const int position = read_position(in_);
            if (!in_.good()) return ends_early(why);
            if (position == previous) {
                if (!read_colours()) return ends_early(why);
                previous = no_position;
                continue;
            }
            uint32_t length = 0;
            if (!read_length(in_, length)) {
                why = "its bitstream holds a length code of more than " +
                      std::to_string(longest_length_prefix) + " leading 1 bits";
                return false;
            }
            if (!in_.good()) return ends_early(why);
            copy(position, length);
            previous = position;
        }
        return true;
    }

    void take_pixels(std::vector<uint8_t>& pixels) {
        pixels.assign(stream_.begin() + static_cast<std::ptrdiff_t>(start_), stream_.end());
    }

  private:
    bool ends_early(std::string& why) const {
        why = "its bitstream ends before the picture is whole (" + std::to_string(at_ - start_) +
              " of " + std::to_string(end_ - start_) + " pixels)";
        return false;
    }

    // The colour whose place after `left` is read next; false when the
    // stream ends inside its code.
    bool read_colour(int left, uint8_t& colour) {
        const int place = read_colour_place(in_);
        if (!in_.good()) return false;
        colour = colours_.take(left, place);
        return true;
    }

    // The first two colours, over and over along the two lines above.
    bool fill_lines_above() {
        uint8_t first = 0;
        uint8_t second = 0;
        if (!read_colour(0, first) || !read_colour(first, second)) return false;
        for (size_t i = 0; i < start_; ++i)
            stream_[i] = i % 2 == 0 ? first : second;
        return true;
    }

    // Units of two colours, each colour coded after the one to its left, as
    // long as a 1 bit says more follow; no bit follows the picture's end.
    bool read_colours() {
        for (;;) {
            for (int i = 0; i < unit_pixels && at_ < end_; ++i, ++at_) {
                if (!read_colour(stream_[at_ - 1], stream_[at_])) return false;
            }
            if (at_ >= end_) return true;
            const bool more = in_.bit() != 0;
            if (!in_.good()) return false;
            if (!more) return true;
        }
    }

    void copy(int position, uint32_t length) {
        const bool alike = stream_[at_ - 1] == stream_[at_ - 2];
        const auto distance = static_cast<size_t>(position_distance(position, width_, alike));
        uint64_t pixels = uint64_t{length} * unit_pixels;
        for (; pixels > 0 && at_ < end_; --pixels, ++at_)
            stream_[at_] = stream_[at_ - distance];
    }

    BitReader in_;
    ColourTable colours_;
    int width_;
    size_t start_;
    size_t end_;
    std::vector<uint8_t> stream_;
    size_t at_ = 0;
};

}  // namespace

bool decode_pixels(const uint8_t* data, size_t size, int width, int height,
                   std::vector<uint8_t>& pixels, std::string& why) {
    Decoder decoder(data, size, width, height);
    if (!decoder.run(why)) return false;
    decoder.take_pixels(pixels);
    return true;
}

}  // namespace picture::pi
