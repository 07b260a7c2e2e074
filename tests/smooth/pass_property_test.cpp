// Properties of the edge passes over random pictures: the word-parallel forms
// mark exactly what the straightforward ones mark; mirroring the box left to
// right mirrors the row and column passes and swaps the diagonal ones;
// transposing swaps the row and column passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "smooth/edge_passes.h"
#include "smooth/engine_values.h"
#include "smooth/mask_fixture.h"
#include "smooth/plane_mask.h"
#include "smooth/word_passes.h"
#include "workspace/work_buffers.h"

namespace {

using Mask = std::vector<uint8_t>;
using Pass = void (*)();

struct Box {
    int16_t left, top, right, bottom;
};

class PassPropertyTest : public test::MaskTest {
  protected:
    std::mt19937 random_{12345};

    int uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    // Noise of a random density, or overlapping rectangles and discs, or
    // diagonal bands with kinks: the shapes whose edges the passes walk.
    void random_picture() {
        Mask& target = target_copy_;
        target.assign(32000, 0);
        const int kind = uniform(0, 2);
        if (kind == 0) {
            const int density = uniform(1, 15);
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 640; ++x) {
                    if (uniform(0, 15) < density) smooth::set_mask_pixel(target.data(), x, y);
                }
            }
        } else {
            const int shapes = uniform(5, 60);
            for (int s = 0; s < shapes; ++s) {
                const int cx = uniform(0, 639);
                const int cy = uniform(0, 399);
                const int r = uniform(1, 60);
                const int slope = uniform(-3, 3);
                for (int y = std::max(0, cy - r); y < std::min(400, cy + r); ++y) {
                    for (int x = std::max(0, cx - r); x < std::min(640, cx + r); ++x) {
                        const int dx = x - cx;
                        const int dy = y - cy;
                        const bool inside = kind == 1 ? dx * dx + dy * dy < r * r
                                                      : std::abs(dx + slope * dy / 2) < r / 3;
                        if (inside) smooth::set_mask_pixel(target.data(), x, y);
                    }
                }
            }
        }
        std::copy(target.begin(), target.end(), workspace::target_mask);
    }

    Box random_box(int max_width, int max_height) {
        if (uniform(0, 4) == 0)
            return {0, 0, static_cast<int16_t>(max_width), static_cast<int16_t>(max_height)};
        const int width = uniform(1, max_width);
        const int height = uniform(1, max_height);
        const int left = uniform(0, max_width - width);
        const int top = uniform(0, max_height - height);
        return {static_cast<int16_t>(left), static_cast<int16_t>(top),
                static_cast<int16_t>(left + width), static_cast<int16_t>(top + height)};
    }

    void random_weights() {
        set_weights({static_cast<int16_t>(uniform(0, 10)), static_cast<int16_t>(uniform(0, 10)),
                     static_cast<int16_t>(uniform(0, 10)), uniform(0, 1), uniform(0, 1)});
        // Either form of the run: level1_min is round_term or its opposite, times min_term.
        if (uniform(0, 1) == 1) {
            smooth::level1_min = static_cast<int16_t>((1 - smooth::round_term) * smooth::min_term);
        }
    }

    void use_box(const Box& box) { set_box(box.left, box.top, box.right, box.bottom); }

    // Both shade masks after one pass from clear masks.
    Mask marks_of(Pass pass) {
        clear_marks();
        pass();
        return Mask(shade_block_.begin(), shade_block_.end());
    }

    Mask target_copy_;
};

// x within the box mirrored, or (x, y) transposed about the box's corner.
Mask mirrored_masks(const Mask& masks, const Box& box) {
    Mask result(masks.size(), 0);
    for (int m = 0; m < static_cast<int>(masks.size()) / 32000; ++m) {
        const uint8_t* from = masks.data() + m * 32000;
        uint8_t* to = result.data() + m * 32000;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                if (smooth::mask_pixel(from, x, y)) {
                    smooth::set_mask_pixel(to, box.left + box.right - 1 - x, y);
                }
            }
        }
    }
    return result;
}

Mask transposed_masks(const Mask& masks, const Box& box) {
    Mask result(masks.size(), 0);
    for (int m = 0; m < static_cast<int>(masks.size()) / 32000; ++m) {
        const uint8_t* from = masks.data() + m * 32000;
        uint8_t* to = result.data() + m * 32000;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                if (smooth::mask_pixel(from, x, y)) {
                    smooth::set_mask_pixel(to, box.left + (y - box.top), box.top + (x - box.left));
                }
            }
        }
    }
    return result;
}

Box transposed_box(const Box& box) {
    return {box.left, box.top, static_cast<int16_t>(box.left + (box.bottom - box.top)),
            static_cast<int16_t>(box.top + (box.right - box.left))};
}

int differing_pixels(const Mask& a, const Mask& b) {
    int count = 0;
    for (size_t k = 0; k < a.size(); ++k)
        count += __builtin_popcount(a[k] ^ b[k]);
    return count;
}

TEST_F(PassPropertyTest, WordFormsMarkExactlyWhatTheStraightforwardFormsMark) {
    const std::pair<Pass, Pass> forms[] = {
        {smooth::row_pass, smooth::word_row_pass},
        {smooth::column_pass, smooth::word_column_pass},
        {smooth::up_right_pass, smooth::word_up_right_pass},
        {smooth::up_left_pass, smooth::word_up_left_pass},
    };
    const char* names[] = {"row", "column", "up-right", "up-left"};
    for (int round = 0; round < 24; ++round) {
        random_picture();
        const Box box = random_box(640, 400);
        use_box(box);
        random_weights();
        for (int f = 0; f < 4; ++f) {
            const Mask expected = marks_of(forms[f].first);
            const Mask got = marks_of(forms[f].second);
            ASSERT_EQ(differing_pixels(got, expected), 0)
                << names[f] << " pass, round " << round << ", box " << box.left << "," << box.top
                << "," << box.right << "," << box.bottom;
        }
        // All four at once, as the run calls them.
        Mask expected = marks_of([] {
            smooth::row_pass();
            smooth::column_pass();
            smooth::up_right_pass();
            smooth::up_left_pass();
        });
        ASSERT_EQ(differing_pixels(marks_of([] { smooth::word_edge_passes(true); }), expected), 0);
    }
}

TEST_F(PassPropertyTest, MirroringTheBoxMirrorsRowAndColumnPassesAndSwapsTheDiagonals) {
    for (int round = 0; round < 12; ++round) {
        random_picture();
        const Box box = random_box(640, 400);
        use_box(box);
        random_weights();
        const Mask row = marks_of(smooth::row_pass);
        const Mask column = marks_of(smooth::column_pass);
        const Mask up_right = marks_of(smooth::up_right_pass);
        const Mask up_left = marks_of(smooth::up_left_pass);

        // The picture mirrored inside the box.
        std::fill(workspace::target_mask, workspace::target_mask + 32000, 0);
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                if (smooth::mask_pixel(target_copy_.data(), x, y)) {
                    smooth::set_mask_pixel(workspace::target_mask, box.left + box.right - 1 - x, y);
                }
            }
        }
        EXPECT_EQ(differing_pixels(marks_of(smooth::row_pass), mirrored_masks(row, box)), 0);
        EXPECT_EQ(differing_pixels(marks_of(smooth::column_pass), mirrored_masks(column, box)), 0);
        EXPECT_EQ(differing_pixels(marks_of(smooth::up_left_pass), mirrored_masks(up_right, box)),
                  0);
        EXPECT_EQ(differing_pixels(marks_of(smooth::up_right_pass), mirrored_masks(up_left, box)),
                  0);
    }
}

TEST_F(PassPropertyTest, TransposingSwapsRowAndColumnPasses) {
    for (int round = 0; round < 12; ++round) {
        random_picture();
        // A box that still lies on the screen when transposed about its corner.
        Box box = random_box(400, 400);
        if (box.top + (box.right - box.left) > 400) {
            box.bottom = static_cast<int16_t>(box.bottom - box.top);
            box.top = 0;
        }
        if (box.left + (box.bottom - box.top) > 640) {
            box.right = static_cast<int16_t>(box.right - box.left);
            box.left = 0;
        }
        use_box(box);
        random_weights();
        const Mask row = marks_of(smooth::row_pass);
        const Mask column = marks_of(smooth::column_pass);

        std::fill(workspace::target_mask, workspace::target_mask + 32000, 0);
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                if (smooth::mask_pixel(target_copy_.data(), x, y)) {
                    smooth::set_mask_pixel(workspace::target_mask, box.left + (y - box.top),
                                           box.top + (x - box.left));
                }
            }
        }
        const Box turned = transposed_box(box);
        use_box(turned);
        EXPECT_EQ(differing_pixels(marks_of(smooth::column_pass), transposed_masks(row, box)), 0);
        EXPECT_EQ(differing_pixels(marks_of(smooth::row_pass), transposed_masks(column, box)), 0);
    }
}

}  // namespace
