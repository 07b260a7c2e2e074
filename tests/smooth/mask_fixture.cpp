/*
 * Lets the edge passes run on pictures written as text. SetUp points the workspace's block
 * pointers at two buffers of the fixture; put_region, set_box and set_weights supply the region,
 * the box and the engine values, and marks turns the masks back into rows of characters. All of
 * this goes through globals shared with the passes, so a test sets the three inputs before it
 * calls a pass.
 */
#include "smooth/mask_fixture.h"

#include <algorithm>

#include "panel/options.h"
#include "smooth/engine_values.h"
#include "smooth/plane_mask.h"
#include "smooth/start_state.h"
#include "workspace/work_buffers.h"

namespace test {

void MaskTest::SetUp() {
    smooth::reset_smooth_state();
    // Both block pointers are set before form_main_roles, so that the mask pointers formed from
    // them lie in the test's buffers.
    workspace::select_block = select_block_.data();
    workspace::shade_block = shade_block_.data();
    workspace::form_main_roles();
}

void MaskTest::TearDown() {
    smooth::reset_smooth_state();
}

void MaskTest::put_region(int x, int y, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] != '#') continue;
            smooth::set_mask_pixel(workspace::target_mask, x + static_cast<int>(c),
                                   y + static_cast<int>(r));
        }
    }
}

void MaskTest::set_box(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    workspace::sel_left = left;
    workspace::sel_top = top;
    workspace::sel_right = right;
    workspace::sel_bottom = bottom;
}

void MaskTest::set_weights(const Weights& weights) {
    panel::Counters[1] = weights.c1;
    panel::Counters[2] = weights.c2;
    panel::Counters[3] = weights.c3;
    panel::OptionBytes[panel::opt_round] = static_cast<uint8_t>(weights.round);
    panel::OptionBytes[panel::opt_no_minimum] = static_cast<uint8_t>(weights.no_minimum);
    // The counters and option bytes have to be written before this call, and level1_min after it,
    // because it is the product of two engine values. With weights 3, 2, 4 it comes to 1 with
    // rounding and 0 without.
    smooth::set_engine_values();
    smooth::level1_min = static_cast<int16_t>(smooth::round_term * smooth::min_term);
}

std::vector<std::string> MaskTest::marks(int x, int y, int width, int height) const {
    std::vector<std::string> rows;
    for (int r = y; r < y + height; ++r) {
        std::string row;
        for (int c = x; c < x + width; ++c) {
            const int region = smooth::mask_pixel(workspace::target_mask, c, r);
            const int level_1 = smooth::mask_pixel(workspace::shade_mask_1, c, r);
            const int level_2 = smooth::mask_pixel(workspace::shade_mask_2, c, r);
            char shown = '.';
            // Marks are tested before the region, so a mark on a region pixel hides its '#' and
            // shows up in a comparison.
            if (level_1 && level_2) {
                shown = '1';
            } else if (level_2) {
                shown = '2';
            } else if (level_1) {
                shown = '!';
            } else if (region) {
                shown = '#';
            }
            row += shown;
        }
        rows.push_back(row);
    }
    return rows;
}

void MaskTest::clear_marks() {
    std::fill(shade_block_.begin(), shade_block_.end(), 0);
}

std::vector<std::string> transposed(const std::vector<std::string>& rows) {
    size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    // Rows shorter than the longest are filled with '.': "##", "#" becomes "##", "#.".
    std::vector<std::string> result(width, std::string(rows.size(), '.'));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c)
            result[c][r] = rows[r][c];
    }
    return result;
}

std::vector<std::string> mirrored(const std::vector<std::string>& rows) {
    std::vector<std::string> result = rows;
    for (auto& row : result)
        std::reverse(row.begin(), row.end());
    return result;
}

}  // namespace test
