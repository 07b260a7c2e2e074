// Whole runs on random pictures against a model written pixel by pixel from
// the summary of what is painted, with the straightforward passes marking the
// steps: the run's word-parallel passes, mask reads through the charger and
// both ways of painting must give the same picture.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "model/engine_options.h"
#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/program_panel.h"
#include "selection/run_fixture.h"
#include "selection/smoothing_run.h"
#include "smooth/engine_values.h"
#include "smooth/plane_mask.h"
#include "smooth/reference/diagonal_passes.h"
#include "smooth/reference/row_column_passes.h"
#include "workspace/select_area.h"
#include "workspace/work_buffers.h"

namespace {

using Picture = std::vector<int>;  // 640 x 400 colours

class RunModelTest : public test::RunTest {
  protected:
    std::mt19937 random_{2024};
    int uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    Picture random_picture() {
        Picture picture(640 * 400, uniform(0, 15));
        const int shapes = uniform(20, 120);
        for (int s = 0; s < shapes; ++s) {
            const int colour = uniform(0, 5);  // few colours: many shared edges
            const int cx = uniform(0, 639), cy = uniform(0, 399), r = uniform(2, 50);
            const int slope = uniform(-2, 2);
            for (int y = std::max(0, cy - r); y < std::min(400, cy + r); ++y) {
                for (int x = std::max(0, cx - r); x < std::min(640, cx + r); ++x) {
                    const int dx = x - cx, dy = y - cy;
                    if (s % 2 == 0 ? dx * dx + dy * dy < r * r
                                   : std::abs(dx + slope * dy) < r / 2) {
                        picture[y * 640 + x] = colour;
                    }
                }
            }
        }
        return picture;
    }

    void show(const Picture& picture) {
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 640; ++x)
                set_pixel(x, y, picture[y * 640 + x]);
        }
    }
    Picture screen() {
        Picture picture(640 * 400);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 640; ++x)
                picture[y * 640 + x] = pixel(x, y);
        }
        return picture;
    }

    void random_settings() {
        for (int c = 0; c < 16; ++c)
            model::program_settings.options[model::target_colours + c] = uniform(0, 3) == 0;
        model::program_settings.options[model::opt_per_colour] =
            static_cast<uint8_t>(uniform(0, 1));
        const int skips = uniform(0, 2);  // neither, skip 1, skip 2
        model::program_settings.options[model::opt_skip_shade_1] = skips == 1;
        model::program_settings.options[model::opt_skip_shade_2] = skips == 2;
        model::program_settings.options[model::opt_round] = static_cast<uint8_t>(uniform(0, 1));
        model::program_settings.options[model::opt_no_minimum] =
            static_cast<uint8_t>(uniform(0, 1));
        model::program_settings.options[model::opt_diagonal] = static_cast<uint8_t>(uniform(0, 1));
        set_weights(static_cast<int16_t>(uniform(0, 10)), static_cast<int16_t>(uniform(0, 10)),
                    static_cast<int16_t>(uniform(0, 10)));
        set_shade_rows([&](int) { return uniform(0, 15); }, [&](int) { return uniform(0, 15); });
    }

    // A rectangle, with holes punched in it sometimes, as a lasso leaves it.
    void random_selection() {
        const int width = uniform(1, 640), height = uniform(1, 400);
        workspace::select_rectangle(static_cast<int16_t>(uniform(0, 640 - width)),
                                    static_cast<int16_t>(uniform(0, 400 - height)),
                                    static_cast<int16_t>(width), static_cast<int16_t>(height));
        if (uniform(0, 1) == 0) return;
        for (int hole = 0; hole < 40; ++hole) {
            const int hx = uniform(0, 639), hy = uniform(0, 399), r = uniform(1, 20);
            for (int y = std::max(0, hy - r); y < std::min(400, hy + r); ++y) {
                for (int x = std::max(0, hx - r); x < std::min(640, hx + r); ++x) {
                    workspace::work.sel_mask[y * 80 + x / 8] &=
                        static_cast<uint8_t>(~(0x80 >> (x % 8)));
                }
            }
        }
    }

    static bool target(int colour) {
        return model::program_settings.options[model::target_colours + colour] != 0;
    }
    static bool option(int index) { return model::program_settings.options[index] != 0; }
    static int cell(int first_record, int c) {
        const model::Settings& s = model::program_settings;
        return (first_record == panel::shade_row_1 ? s.shade_1 : s.shade_2)[c] & 15;
    }
    static bool selected(int x, int y) {
        return smooth::mask_pixel(workspace::work.sel_mask, x, y) != 0;
    }

    // The straightforward passes on a region given pixel by pixel.
    template <typename InRegion>
    void mark(InRegion in_region) {
        std::fill(region_.begin(), region_.end(), 0);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (in_region(x, y)) smooth::set_mask_pixel(region_.data(), x, y);
            }
        }
        std::fill(shades_.begin(), shades_.end(), 0);
        passes_.region = region_.data();
        passes_.shade_mask_1 = shades_.data();
        passes_.shade_mask_2 = shades_.data() + 32000;
        passes_.box = {workspace::work.sel_left, workspace::work.sel_top, workspace::work.sel_right,
                       workspace::work.sel_bottom};
        smooth::row_pass(passes_);
        smooth::column_pass(passes_);
        if (option(model::opt_diagonal)) {
            smooth::up_right_pass(passes_);
            smooth::up_left_pass(passes_);
        }
    }
    bool level_1(int x, int y) const { return smooth::mask_pixel(shades_.data(), x, y) != 0; }
    bool level_2(int x, int y) const {
        return smooth::mask_pixel(shades_.data() + 32000, x, y) != 0;
    }

    Picture model(const Picture& start) {
        Picture result = start;
        if (option(model::opt_skip_shade_1) && option(model::opt_skip_shade_2)) return result;
        smooth::EngineValues& values = passes_.values;
        values = smooth::engine_values(model::engine_options(model::program_settings));
        const bool skip_1 = option(model::opt_skip_shade_1);
        const bool skip_2 = option(model::opt_skip_shade_2);
        if (!option(model::opt_per_colour)) {
            values.level1_min = static_cast<int16_t>(values.round_term * values.min_term);
            mark([&](int x, int y) { return target(start[y * 640 + x]) && selected(x, y); });
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 640; ++x) {
                    if (!selected(x, y)) continue;
                    const int c = start[y * 640 + x];
                    int& out = result[y * 640 + x];
                    if (level_1(x, y)) {
                        out = cell(skip_1 ? panel::shade_row_2 : panel::shade_row_1, c);
                    } else if (level_2(x, y) && !skip_1 && !skip_2) {
                        out = cell(panel::shade_row_2, c);
                    }
                }
            }
            return result;
        }
        values.level1_min =
            static_cast<int16_t>((option(model::opt_round) ? 0 : 1) * values.min_term);
        for (int i = 0; i < 16; ++i) {
            if (target(i)) continue;
            mark([&](int x, int y) { return start[y * 640 + x] == i; });
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 640; ++x) {
                    if (!selected(x, y) || !target(start[y * 640 + x])) continue;
                    int& out = result[y * 640 + x];
                    if (level_1(x, y)) {
                        out = cell(skip_2 ? panel::shade_row_1 : panel::shade_row_2, i);
                    } else if (level_2(x, y) && !skip_1 && !skip_2) {
                        out = cell(panel::shade_row_1, i);
                    }
                }
            }
        }
        return result;
    }

    std::vector<uint8_t> region_ = std::vector<uint8_t>(32000);
    std::vector<uint8_t> shades_ = std::vector<uint8_t>(64000);
    smooth::PassInput passes_;
};

TEST_F(RunModelTest, RunPaintsWhatTheModelPaints) {
    for (int round = 0; round < 10; ++round) {
        const Picture start = random_picture();
        random_settings();
        random_selection();
        const Picture expected = model(start);
        show(start);
        selection::run_smoothing();
        const Picture got = screen();
        int differing = 0;
        for (size_t k = 0; k < got.size(); ++k)
            differing += got[k] != expected[k];
        ASSERT_EQ(differing, 0) << "round " << round << ", per-colour "
                                << int(model::program_settings.options[model::opt_per_colour]);
        EXPECT_EQ(grcg_mode(), 0);
    }
}

}  // namespace
