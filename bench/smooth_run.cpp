// The cost of one whole-screen smoothing run on a busy picture, in both forms,
// and of the edge passes alone: word-parallel against straightforward.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "smooth/colour_masks.h"
#include "smooth/engine_values.h"
#include "smooth/reference/diagonal_passes.h"
#include "smooth/reference/row_column_passes.h"
#include "smooth/scratch.h"
#include "smooth/smoothing.h"
#include "smooth/word_passes.h"

namespace {

// Overlapping discs and slanted bars of all sixteen colours: many edges at
// every angle, as a drawn picture has them.
std::vector<uint8_t> busy_planes() {
    std::vector<uint8_t> planes(4 * 32000, 0);
    // The fixed seed makes the generator give the same numbers in every process, so repeated runs
    // of one build are timed on the same picture. How the distributions turn those numbers into
    // ranges is left to the standard library, so another library may draw another picture.
    std::mt19937 random(7);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Does no range check: both shape loops below clip x to 0..639 and y to 0..399 before calling
    // it.
    auto paint = [&](int x, int y, int colour) {
        // A row is 80 bytes and the leftmost pixel is the highest bit: x = 10, y = 2 gives byte
        // 161 and bit 0x20.
        const int byte = y * 80 + x / 8;
        const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
        for (int p = 0; p < 4; ++p) {
            uint8_t& b = planes[p * 32000 + byte];
            // Clears bits as well as setting them, so a later shape replaces the colour beneath it
            // instead of mixing with it.
            b = (colour >> p & 1) != 0 ? b | bit : b & ~bit;
        }
    };
    for (int shape = 0; shape < 300; ++shape) {
        const int colour = pick(0, 15);
        const int cx = pick(0, 639);
        const int cy = pick(0, 399);
        if (pick(0, 1) == 0) {
            const int r = pick(4, 60);
            for (int y = std::max(0, cy - r); y <= std::min(399, cy + r); ++y) {
                for (int x = std::max(0, cx - r); x <= std::min(639, cx + r); ++x) {
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) paint(x, y, colour);
                }
            }
        } else {
            const int w = pick(3, 80);
            const int h = pick(3, 80);
            const double slope = std::uniform_real_distribution<double>(-1.5, 1.5)(random);
            // cy is never below 0, so only the lower end needs clipping.
            for (int y = cy; y < std::min(400, cy + h); ++y) {
                // The cast drops the fraction toward zero: slope -1.5 three rows down gives -4.5,
                // which becomes a shift of -4.
                const int shift = static_cast<int>(slope * (y - cy));
                for (int x = std::max(0, cx + shift); x < std::min(640, cx + shift + w); ++x) {
                    paint(x, y, colour);
                }
            }
        }
    }
    return planes;
}

// The engine's inputs: the busy picture, the whole screen selected, white
// the target, the weights and options of a first run.
struct Bench {
    std::vector<uint8_t> planes = busy_planes();
    std::vector<uint8_t> selected = std::vector<uint8_t>(32000, 0xff);
    smooth::Area area{selected.data(), {0, 0, 640, 400}};
    smooth::Options options;
    smooth::ScratchBuffers buffers;

    Bench(bool per_colour, bool diagonal) {
        options.targets = 1 << 15;
        options.per_colour = per_colour;
        options.diagonal = diagonal;
        options.round = true;
        options.no_minimum = true;
        options.weights[0] = 3;
        options.weights[1] = 2;
        options.weights[2] = 4;
        for (int c = 0; c < 16; ++c) {
            options.shade_row_1[c] = static_cast<uint8_t>(7);
            options.shade_row_2[c] = static_cast<uint8_t>(8);
        }
    }
    smooth::Planes view() { return smooth::Planes(planes.data(), smooth::planes_bytes); }
    void run() { smooth::smooth_planes(view(), area, options, buffers.scratch); }
};

// Runs on the same selection one after the other, as the re-run command and
// --repeat do.
void BM_CombinedRun(benchmark::State& state) {
    auto bench = std::make_unique<Bench>(false, state.range(0) != 0);
    for (auto _ : state)
        bench->run();
}
BENCHMARK(BM_CombinedRun)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PerColourRun(benchmark::State& state) {
    auto bench = std::make_unique<Bench>(true, true);
    for (auto _ : state)
        bench->run();
}
BENCHMARK(BM_PerColourRun)->Unit(benchmark::kMicrosecond);

// The four passes over the whole screen for the region of colour 15.
struct PassBench {
    Bench bench{false, true};
    smooth::PassInput in;

    PassBench() {
        smooth::Scratch& s = bench.buffers.scratch;
        smooth::collect_target_colours(bench.view(), bench.options.targets, s.target_mask);
        in = {s.target_mask, s.shade_mask_1, s.shade_mask_2, bench.area.box,
              smooth::engine_values(bench.options)};
        in.values.level1_min = static_cast<int16_t>(in.values.round_term * in.values.min_term);
    }
    void clear() {
        std::memset(in.shade_mask_1, 0, 32000);
        std::memset(in.shade_mask_2, 0, 32000);
    }
};

void BM_WordEdgePasses(benchmark::State& state) {
    auto passes = std::make_unique<PassBench>();
    for (auto _ : state) {
        passes->clear();
        smooth::word_edge_passes(passes->in, true, passes->bench.buffers.scratch.passes);
    }
}
BENCHMARK(BM_WordEdgePasses)->Unit(benchmark::kMicrosecond);

void BM_StraightforwardEdgePasses(benchmark::State& state) {
    auto passes = std::make_unique<PassBench>();
    for (auto _ : state) {
        passes->clear();
        smooth::row_pass(passes->in);
        smooth::column_pass(passes->in);
        smooth::up_right_pass(passes->in);
        smooth::up_left_pass(passes->in);
    }
}
BENCHMARK(BM_StraightforwardEdgePasses)->Unit(benchmark::kMicrosecond);

}  // namespace
