// The busy test picture of the scripted tests and the benchmarks: discs and
// slanted bars of all sixteen colours at places drawn from a seeded sequence,
// as a frame file. The same seed gives the same bytes everywhere (the
// sequence is drand48's, as the scripts' first generator, in perl, drew it).
//
//   busy_picture SEED FILE [SHAPES]      (SHAPES: 60 unless given)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int width = 640;
constexpr int height = 400;

// drand48: x' = x * 5DEECE66Dh + Bh modulo 2^48, seeded as srand48 seeds it.
class Sequence {
  public:
    explicit Sequence(uint32_t seed) : x_(static_cast<uint64_t>(seed) << 16 | 0x330e) {}
    double next() {
        x_ = (x_ * 0x5deece66dull + 0xb) & ((1ull << 48) - 1);
        return std::ldexp(static_cast<double>(x_), -48);
    }
    int below(int n) { return static_cast<int>(next() * n); }

  private:
    uint64_t x_;
};

void disc(std::vector<uint8_t>& pixel, int colour, int cx, int cy, int r) {
    for (int y = std::max(cy - r, 0); y <= std::min(cy + r, height - 1); ++y) {
        const int w = static_cast<int>(std::sqrt(static_cast<double>(r * r - (y - cy) * (y - cy))));
        for (int x = std::max(cx - w, 0); x <= std::min(cx + w, width - 1); ++x)
            pixel[y * width + x] = static_cast<uint8_t>(colour);
    }
}

void bar(std::vector<uint8_t>& pixel, int colour, int cx, int cy, int w, int h, double slope) {
    for (int y = cy; y <= std::min(cy + h - 1, height - 1); ++y) {
        const int shift = static_cast<int>(slope * (y - cy));
        for (int x = cx + shift; x <= cx + shift + w - 1; ++x) {
            if (x >= 0 && x < width) pixel[y * width + x] = static_cast<uint8_t>(colour);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: busy_picture SEED FILE [SHAPES]\n");
        return 2;
    }
    Sequence random(static_cast<uint32_t>(std::stoul(argv[1])));
    const int shapes = argc == 4 ? std::stoi(argv[3]) : 60;
    std::vector<uint8_t> pixel(width * height, 0);
    for (int n = 0; n < shapes; ++n) {
        const int colour = random.below(16), cx = random.below(width), cy = random.below(height);
        if (random.next() < 0.5) {
            disc(pixel, colour, cx, cy, 4 + random.below(40));
        } else {
            const int w = 3 + random.below(60), h = 3 + random.below(60);
            const double slope = random.next() * 3 - 1.5;
            bar(pixel, colour, cx, cy, w, h, slope);
        }
    }
    std::vector<uint8_t> frame(4 * width * height / 8, 0);
    for (int i = 0; i < width * height; ++i) {
        for (int plane = 0; plane < 4; ++plane) {
            if ((pixel[i] >> plane & 1) != 0)
                frame[plane * (width * height / 8) + i / 8] |=
                    static_cast<uint8_t>(0x80 >> (i % 8));
        }
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr || std::fwrite(frame.data(), 1, frame.size(), file) != frame.size() ||
        std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
