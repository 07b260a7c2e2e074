// The cost of one whole-screen smoothing run on a busy picture, in both forms,
// and of the edge passes alone: word-parallel against straightforward.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "machine/machine.h"
#include "panel/options.h"
#include "panel/program_panel.h"
#include "platform/video.h"
#include "settings/settings.h"
#include "shell/work_blocks.h"
#include "smooth/colour_masks.h"
#include "smooth/edge_passes.h"
#include "smooth/engine_values.h"
#include "smooth/smoothing.h"
#include "smooth/word_passes.h"
#include "workspace/select_area.h"
#include "workspace/work_buffers.h"

namespace {

// Overlapping discs and slanted bars of all sixteen colours: many edges at
// every angle, as a drawn picture has them.
std::vector<uint8_t> busy_planes() {
    std::vector<uint8_t> planes(4 * 32000, 0);
    std::mt19937 random(7);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto paint = [&](int x, int y, int colour) {
        const int byte = y * 80 + x / 8;
        const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
        for (int p = 0; p < 4; ++p) {
            uint8_t& b = planes[p * 32000 + byte];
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
            for (int y = cy; y < std::min(400, cy + h); ++y) {
                const int shift = static_cast<int>(slope * (y - cy));
                for (int x = std::max(0, cx + shift); x < std::min(640, cx + shift + w); ++x) {
                    paint(x, y, colour);
                }
            }
        }
    }
    return planes;
}

// The machine and the program's state, as smooth98-batch sets them up.
void start_machine() {
    static bool started = false;
    if (started) return;
    started = true;
    machine::boot(machine::Config{});
    panel::reset_program_panel();
    shell::allocate_main_blocks();
    shell::allocate_undo_blocks();
    settings::install_default_settings();
}

void put_busy_picture() {
    static const std::vector<uint8_t> planes = busy_planes();
    for (int p = 0; p < 4; ++p) {
        platform::write_plane_block(platform::plane_at(p), 0, planes.data() + p * 32000, 32000);
    }
}

void prepare_run(bool per_colour, bool diagonal) {
    start_machine();
    put_busy_picture();
    for (int c = 0; c < 16; ++c)
        panel::OptionBytes[panel::target_colours + c] = c == 15 ? 1 : 0;
    panel::OptionBytes[panel::opt_per_colour] = per_colour ? 1 : 0;
    panel::OptionBytes[panel::opt_diagonal] = diagonal ? 1 : 0;
    workspace::select_whole_screen();
}

// Runs on the same selection one after the other, as the re-run command and
// --repeat do.
void BM_CombinedRun(benchmark::State& state) {
    prepare_run(false, state.range(0) != 0);
    for (auto _ : state)
        smooth::run_smoothing();
}
BENCHMARK(BM_CombinedRun)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PerColourRun(benchmark::State& state) {
    prepare_run(true, true);
    for (auto _ : state)
        smooth::run_smoothing();
}
BENCHMARK(BM_PerColourRun)->Unit(benchmark::kMicrosecond);

// The four passes over the whole screen for the region of colour 15.
void prepare_passes() {
    prepare_run(false, true);
    smooth::set_engine_values();
    smooth::level1_min = static_cast<int16_t>(smooth::round_term * smooth::min_term);
    smooth::collect_target_colours(workspace::target_mask);
}

void BM_WordEdgePasses(benchmark::State& state) {
    prepare_passes();
    for (auto _ : state) {
        std::memset(workspace::shade_block, 0, workspace::block_bytes);
        smooth::word_edge_passes(true);
    }
}
BENCHMARK(BM_WordEdgePasses)->Unit(benchmark::kMicrosecond);

void BM_StraightforwardEdgePasses(benchmark::State& state) {
    prepare_passes();
    for (auto _ : state) {
        std::memset(workspace::shade_block, 0, workspace::block_bytes);
        smooth::row_pass();
        smooth::column_pass();
        smooth::up_right_pass();
        smooth::up_left_pass();
    }
}
BENCHMARK(BM_StraightforwardEdgePasses)->Unit(benchmark::kMicrosecond);

}  // namespace
