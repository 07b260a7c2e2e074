// Properties of the edge passes over random pictures: the word-parallel forms
// mark exactly what the straightforward ones mark, and note every word they
// set a bit in (the run paints those words only); mirroring the box left to
// right mirrors the row and column passes and swaps the diagonal ones;
// transposing swaps the row and column passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

#include "smooth/engine_values.h"
#include "smooth/mask_fixture.h"
#include "smooth/plane_mask.h"
#include "smooth/word_passes.h"

namespace {

using Mask = std::vector<uint8_t>;
using Pass = void (*)();

// Half-open: right and bottom are the first column and row outside the box, so the width is right
// - left.
struct Box {
    int16_t left, top, right, bottom;
};

class PassPropertyTest : public test::MaskTest {
  protected:
    std::mt19937 random_{12345};

    // Both ends are included: uniform(0, 2) gives 0, 1 or 2.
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
        std::copy(target.begin(), target.end(), test::target_mask());
    }

    // One box in five covers the whole area. For the others the size is drawn first and the corner
    // from what is left over, so the box has at least one pixel and stays inside: a width of 640
    // out of 640 forces left to 0.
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
            test::values().level1_min =
                static_cast<int16_t>((1 - test::values().round_term) * test::values().min_term);
        }
    }

    void use_box(const Box& box) { set_box(box.left, box.top, box.right, box.bottom); }

    // Both shade masks after one pass from clear masks.
    Mask marks_of(Pass pass) {
        // Passes add their marks to what the shade masks already hold, so without clearing, the
        // result would include the marks of the pass before. The return value is a copy and
        // survives the next call.
        clear_marks();
        pass();
        return Mask(shade_block_.begin(), shade_block_.end());
    }

    Mask target_copy_;
};

// Every marked pixel of the box moved to where `place` puts it.
template <typename Place>
Mask moved_masks(const Mask& masks, const Box& box, Place place) {
    // The block holds masks of 32000 bytes one after another (640 * 400 / 8), and each is moved
    // separately, so a pixel keeps its level. Only marks inside the box are carried over; a mark
    // that the compared run makes outside its own box therefore counts as a difference.
    Mask result(masks.size(), 0);
    for (int m = 0; m < static_cast<int>(masks.size()) / 32000; ++m) {
        const uint8_t* from = masks.data() + m * 32000;
        uint8_t* to = result.data() + m * 32000;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                if (!smooth::mask_pixel(from, x, y)) continue;
                const auto [new_x, new_y] = place(x, y);
                smooth::set_mask_pixel(to, new_x, new_y);
            }
        }
    }
    return result;
}

// x within the box mirrored, or (x, y) transposed about the box's corner.
Mask mirrored_masks(const Mask& masks, const Box& box) {
    return moved_masks(masks, box, [&](int x, int y) {
        // The box maps onto itself, its last column being right - 1: for columns 2..17 (left 2,
        // right 18), x = 2 goes to 17 and 17 to 2.
        return std::pair{box.left + box.right - 1 - x, y};
    });
}

Mask transposed_masks(const Mask& masks, const Box& box) {
    return moved_masks(masks, box, [&](int x, int y) {
        // The corner stays in place and the offsets from it change places: with the corner at (10,
        // 20), the pixel (13, 21) goes to (11, 23). The caller must choose a box whose transposed
        // form still fits the screen.
        return std::pair{box.left + (y - box.top), box.top + (x - box.left)};
    });
}

// Keeps the corner and exchanges width and height: {10, 20, 40, 30}, 30 wide and 10 high, becomes
// {10, 20, 20, 50}.
Box transposed_box(const Box& box) {
    return {box.left, box.top, static_cast<int16_t>(box.left + (box.bottom - box.top)),
            static_cast<int16_t>(box.top + (box.right - box.left))};
}

// The words of both shade masks with a bit set that the word-parallel passes
// did not note.
int unnoted_words(const Mask& masks, const smooth::MaskWords& marked) {
    bool noted[smooth::MaskWords::count] = {};
    marked.for_each([&](int w) { noted[w] = true; });
    int count = 0;
    for (size_t k = 0; k < masks.size(); ++k) {
        if (masks[k] != 0 && !noted[k % 32000 / 8]) ++count;
    }
    return count;
}

// Counts differing bits over both shade masks, so a pixel that is level 1 in one result and clear
// in the other counts twice. Both masks must have the same size.
int differing_pixels(const Mask& a, const Mask& b) {
    int count = 0;
    for (size_t k = 0; k < a.size(); ++k)
        count += __builtin_popcount(a[k] ^ b[k]);
    return count;
}

TEST_F(PassPropertyTest, WordFormsMarkExactlyWhatTheStraightforwardFormsMark) {
    const std::pair<Pass, Pass> forms[] = {
        {test::row_pass, test::word_row_pass},
        {test::column_pass, test::word_column_pass},
        {test::up_right_pass, test::word_up_right_pass},
        {test::up_left_pass, test::word_up_left_pass},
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
            ASSERT_EQ(unnoted_words(got, scratch_.marked), 0)
                << names[f] << " pass, round " << round;
        }
        // All four at once, as the run calls them.
        Mask expected = marks_of([] {
            test::row_pass();
            test::column_pass();
            test::up_right_pass();
            test::up_left_pass();
        });
        const Mask got = marks_of([] { test::word_edge_passes(true); });
        ASSERT_EQ(differing_pixels(got, expected), 0);
        ASSERT_EQ(unnoted_words(got, scratch_.marked), 0);
    }
}

// Pictures and boxes built to meet the edge cases of the word-parallel forms:
// alternating pixels, byte and word patterns that the row scanner skips
// whole, staircases with steps of every length (runs of up to the whole row),
// and small boxes at the screen edges and at byte and word boundaries.
class AdversarialPassTest : public PassPropertyTest {
  protected:
    void adversarial_picture() {
        Mask& target = target_copy_;
        target.assign(32000, 0);
        auto put = [&](int x, int y) {
            if (x >= 0 && x < 640 && y >= 0 && y < 400) smooth::set_mask_pixel(target.data(), x, y);
        };
        const int kind = uniform(0, 6);
        if (kind == 0) {  // checkerboard, stripes of period 2 or 3, or diagonal stripes
            const int pattern = uniform(0, 3);
            const int period = uniform(2, 3);
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 640; ++x) {
                    const bool on = pattern == 0   ? (x + y) % 2 == 0
                                    : pattern == 1 ? x % period == 0
                                    : pattern == 2 ? y % period == 0
                                                   : (x + y) % (period + 1) == 0;
                    if (on) put(x, y);
                }
            }
        } else if (kind == 1) {  // bytes of 00h, FFh or one of a few patterns
            const uint8_t patterns[] = {0x00, 0xff, 0xff, 0x00, 0x80, 0x01, 0x7f, 0xfe, 0xaa};
            for (auto& byte : target)
                byte = patterns[uniform(0, 8)];
        } else if (kind == 2 || kind == 3) {
            // Staircases: region below or above an edge that moves by random
            // steps, along rows (kind 2) or along columns (kind 3).
            const bool above = uniform(0, 1) == 1;
            const int lines = kind == 2 ? 400 : 640;
            const int length = kind == 2 ? 640 : 400;
            int edge = uniform(0, length);
            for (int line = 0; line < lines; ++line) {
                if (uniform(0, 2) == 0) edge += uniform(-length / 2, length / 2);
                edge = std::clamp(edge, 0, length);
                for (int p = above ? 0 : edge; p < (above ? edge : length); ++p) {
                    if (kind == 2) {
                        put(p, line);
                    } else {
                        put(line, p);
                    }
                }
            }
        } else if (kind == 4) {  // diagonal edges with kinks of random lengths
            int offset = uniform(-400, 640);
            const bool up_right = uniform(0, 1) == 1;
            for (int y = 0; y < 400; ++y) {
                if (uniform(0, 3) == 0) offset += uniform(-5, 5);
                for (int x = 0; x < 640; ++x) {
                    const int u = up_right ? x + y : x - y;
                    if (u >= offset) put(x, y);
                }
            }
        } else if (kind == 5) {  // all set, with sparse holes
            std::fill(target.begin(), target.end(), 0xff);
            for (int hole = uniform(0, 400); hole > 0; --hole) {
                const int x = uniform(0, 639);
                target[smooth::mask_offset(x, uniform(0, 399))] &=
                    static_cast<uint8_t>(~smooth::mask_bit_of(x));
            }
        } else {  // sparse single pixels
            for (int dot = uniform(0, 3000); dot > 0; --dot)
                put(uniform(0, 639), uniform(0, 399));
        }
        std::copy(target.begin(), target.end(), test::target_mask());
    }

    // A coordinate near 0, the far screen edge, or a byte or word boundary.
    int edge_coordinate(int screen) {
        // The table has 17 entries, matching the index range 0..16. The extra step of -1..1 also
        // reaches the neighbours, such as 62 and 66, and the clamp keeps the result in 0..screen,
        // where screen itself is valid only as an exclusive end.
        const int near[] = {0,           1,           7,          8,          9,
                            63,          64,          65,         127,        128,
                            screen - 65, screen - 64, screen - 9, screen - 8, screen - 2,
                            screen - 1,  screen};
        return std::clamp(near[uniform(0, 16)] + uniform(-1, 1), 0, screen);
    }

    Box adversarial_box() {
        const int kind = uniform(0, 3);
        if (kind == 0) return random_box(640, 400);
        if (kind == 1) {  // small
            const int width = uniform(1, 24);
            const int height = uniform(1, 24);
            const int left = uniform(0, 640 - width);
            const int top = uniform(0, 400 - height);
            return {static_cast<int16_t>(left), static_cast<int16_t>(top),
                    static_cast<int16_t>(left + width), static_cast<int16_t>(top + height)};
        }
        if (kind == 2) {  // one row or one column, or two
            // The thin side is one or two pixels, the other runs from a random start to a random
            // end. The start is at most one below the screen size, so the range from start + 1 is
            // never empty.
            const bool row = uniform(0, 1) == 1;
            const int thin = uniform(1, 2);
            const int left = uniform(0, 640 - (row ? 1 : thin));
            const int top = uniform(0, 400 - (row ? thin : 1));
            const int right = row ? uniform(left + 1, 640) : left + thin;
            const int bottom = row ? top + thin : uniform(top + 1, 400);
            return {static_cast<int16_t>(left), static_cast<int16_t>(top),
                    static_cast<int16_t>(right), static_cast<int16_t>(bottom)};
        }
        // Edges at the screen edges and at byte and word boundaries.
        int left = edge_coordinate(640), right = edge_coordinate(640);
        int top = edge_coordinate(400), bottom = edge_coordinate(400);
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        // The two coordinates may be equal, which would make an empty box. It grows to one pixel,
        // to the right from 0 and otherwise to the left, so it stays on the screen: 0, 0 becomes
        // 0..1 and 640, 640 becomes 639..640. The rows below work alike.
        if (left == right) left == 0 ? ++right : --left;
        if (top == bottom) top == 0 ? ++bottom : --top;
        return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
    }
};

TEST_F(AdversarialPassTest, WordFormsMarkExactlyWhatTheStraightforwardFormsMark) {
    const std::pair<Pass, Pass> forms[] = {
        {test::row_pass, test::word_row_pass},
        {test::column_pass, test::word_column_pass},
        {test::up_right_pass, test::word_up_right_pass},
        {test::up_left_pass, test::word_up_left_pass},
    };
    const char* names[] = {"row", "column", "up-right", "up-left"};
    for (int round = 0; round < 100; ++round) {
        adversarial_picture();
        // Several boxes on each picture: the passes only read inside the box.
        for (int b = 0; b < 4; ++b) {
            const Box box = adversarial_box();
            use_box(box);
            random_weights();
            for (int f = 0; f < 4; ++f) {
                const Mask expected = marks_of(forms[f].first);
                const Mask got = marks_of(forms[f].second);
                ASSERT_EQ(differing_pixels(got, expected), 0)
                    << names[f] << " pass, round " << round << ", box " << box.left << ","
                    << box.top << "," << box.right << "," << box.bottom;
                ASSERT_EQ(unnoted_words(got, scratch_.marked), 0)
                    << names[f] << " pass, round " << round;
            }
        }
    }
}

TEST_F(PassPropertyTest, MirroringTheBoxMirrorsRowAndColumnPassesAndSwapsTheDiagonals) {
    for (int round = 0; round < 12; ++round) {
        random_picture();
        const Box box = random_box(640, 400);
        use_box(box);
        random_weights();
        const Mask row = marks_of(test::row_pass);
        const Mask column = marks_of(test::column_pass);
        const Mask up_right = marks_of(test::up_right_pass);
        const Mask up_left = marks_of(test::up_left_pass);

        // The picture mirrored inside the box.
        std::fill(test::target_mask(), test::target_mask() + 32000, 0);
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                if (smooth::mask_pixel(target_copy_.data(), x, y)) {
                    smooth::set_mask_pixel(test::target_mask(), box.left + box.right - 1 - x, y);
                }
            }
        }
        EXPECT_EQ(differing_pixels(marks_of(test::row_pass), mirrored_masks(row, box)), 0);
        EXPECT_EQ(differing_pixels(marks_of(test::column_pass), mirrored_masks(column, box)), 0);
        EXPECT_EQ(differing_pixels(marks_of(test::up_left_pass), mirrored_masks(up_right, box)), 0);
        EXPECT_EQ(differing_pixels(marks_of(test::up_right_pass), mirrored_masks(up_left, box)), 0);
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
        const Mask row = marks_of(test::row_pass);
        const Mask column = marks_of(test::column_pass);

        std::fill(test::target_mask(), test::target_mask() + 32000, 0);
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                if (smooth::mask_pixel(target_copy_.data(), x, y)) {
                    smooth::set_mask_pixel(test::target_mask(), box.left + (y - box.top),
                                           box.top + (x - box.left));
                }
            }
        }
        const Box turned = transposed_box(box);
        use_box(turned);
        EXPECT_EQ(differing_pixels(marks_of(test::column_pass), transposed_masks(row, box)), 0);
        EXPECT_EQ(differing_pixels(marks_of(test::row_pass), transposed_masks(column, box)), 0);
    }
}

}  // namespace
