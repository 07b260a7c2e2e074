#include <algorithm>

#include "picture/pi_codes.h"
#include "picture/pi_format.h"
#include "picture/pi_pixels.h"

namespace picture::pi {

namespace {

struct Copy {
    int position = no_position;
    size_t units = 0;
};

class Encoder {
  public:
    Encoder(const std::vector<uint8_t>& pixels, int width, int height)
        : width_(width),
          start_(size_t{lines_above} * static_cast<size_t>(width)),
          end_(start_ + static_cast<size_t>(width) * static_cast<size_t>(height)),
          stream_(end_, 0) {
        std::copy(pixels.begin(), pixels.end(),
                  stream_.begin() + static_cast<std::ptrdiff_t>(start_));
    }

    std::vector<uint8_t> run() {
        // The picture's first unit fills the lines above, so the first copy
        // (one line up) always finds at least that unit.
        const uint8_t first = stream_[start_];
        const uint8_t second = stream_[start_ + 1];
        for (size_t i = 0; i < start_; ++i)
            stream_[i] = i % 2 == 0 ? first : second;
        write_colour(0, first);
        write_colour(first, second);
        at_ = start_;
        int previous = no_position;
        while (at_ < end_) {
            const Copy copy = longest_copy(previous);
            if (copy.units > 0) {
                write_position(out_, copy.position);
                write_length(out_, static_cast<uint32_t>(copy.units));
                at_ = std::min(end_, at_ + copy.units * unit_pixels);
                previous = copy.position;
            } else {
                write_position(out_, previous);
                write_colours();
                previous = no_position;
            }
        }
        for (int i = 0; i < 32; ++i)
            out_.bit(0);
        return std::move(out_.bytes());
    }

  private:
    void write_colour(int left, int colour) {
        const int place = colours_.place_of(left, colour);
        write_colour_place(out_, place);
        colours_.take(left, place);
    }

    // Units of colours up to the next place where a copy can start (or the
    // picture's end), each but the last followed by a 1 bit, the last by 0.
    void write_colours() {
        for (;;) {
            for (int i = 0; i < unit_pixels && at_ < end_; ++i, ++at_)
                write_colour(stream_[at_ - 1], stream_[at_]);
            if (at_ >= end_ || longest_copy(no_position).units > 0) {
                out_.bit(0);
                return;
            }
            out_.bit(1);
        }
    }

    // The units from the current place that repeat those at `position`.
    size_t copy_units(int position) const {
        const bool alike = stream_[at_ - 1] == stream_[at_ - 2];
        const auto distance = static_cast<size_t>(position_distance(position, width_, alike));
        size_t at = at_;
        while (at < end_ && stream_[at] == stream_[at - distance])
            ++at;
        const size_t pixels = at - at_;
        return at == end_ ? (pixels + 1) / unit_pixels : pixels / unit_pixels;
    }

    // The longest copy from any position but `excluded`; of equal ones, the
    // one with the shorter code.
    Copy longest_copy(int excluded) const {
        Copy best;
        for (int position = 0; position < position_count; ++position) {
            if (position == excluded) continue;
            const size_t units = copy_units(position);
            if (units > best.units) best = {position, units};
        }
        return best;
    }

    int width_;
    size_t start_;
    size_t end_;
    std::vector<uint8_t> stream_;
    size_t at_ = 0;
    ColourTable colours_;
    BitWriter out_;
};

}  // namespace

std::vector<uint8_t> encode_pixels(const std::vector<uint8_t>& pixels, int width, int height) {
    return Encoder(pixels, width, height).run();
}

}  // namespace picture::pi
