#include "smooth/mask_fixture.h"

#include <algorithm>

#include "smooth/engine_values.h"
#include "smooth/plane_mask.h"
#include "smooth/reference/diagonal_passes.h"
#include "smooth/reference/row_column_passes.h"

namespace test {

namespace {

MaskTest* running = nullptr;

}  // namespace

void MaskTest::SetUp() {
    input_.region = region_.data();
    input_.shade_mask_1 = shade_block_.data();
    input_.shade_mask_2 = shade_block_.data() + 32000;
    running = this;
}

void MaskTest::TearDown() {
    running = nullptr;
}

uint8_t* target_mask() {
    return running->region_.data();
}
smooth::EngineValues& values() {
    return running->input_.values;
}
void row_pass() {
    smooth::row_pass(running->input_);
}
void column_pass() {
    smooth::column_pass(running->input_);
}
void up_right_pass() {
    smooth::up_right_pass(running->input_);
}
void up_left_pass() {
    smooth::up_left_pass(running->input_);
}
void word_row_pass() {
    smooth::word_row_pass(running->input_, running->scratch_);
}
void word_column_pass() {
    smooth::word_column_pass(running->input_, running->scratch_);
}
void word_up_right_pass() {
    smooth::word_up_right_pass(running->input_, running->scratch_);
}
void word_up_left_pass() {
    smooth::word_up_left_pass(running->input_, running->scratch_);
}
void word_edge_passes(bool diagonals) {
    smooth::word_edge_passes(running->input_, diagonals, running->scratch_);
}

void MaskTest::put_region(int x, int y, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] != '#') continue;
            smooth::set_mask_pixel(region_.data(), x + static_cast<int>(c),
                                   y + static_cast<int>(r));
        }
    }
}

void MaskTest::set_box(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    input_.box = {left, top, right, bottom};
}

void MaskTest::set_weights(const Weights& weights) {
    smooth::Options options;
    options.weights[0] = weights.c1;
    options.weights[1] = weights.c2;
    options.weights[2] = weights.c3;
    options.round = weights.round != 0;
    options.no_minimum = weights.no_minimum != 0;
    smooth::EngineValues& v = input_.values;
    v = smooth::engine_values(options);
    v.level1_min = static_cast<int16_t>(v.round_term * v.min_term);
}

std::vector<std::string> MaskTest::marks(int x, int y, int width, int height) const {
    std::vector<std::string> rows;
    for (int r = y; r < y + height; ++r) {
        std::string row;
        for (int c = x; c < x + width; ++c) {
            const int region = smooth::mask_pixel(region_.data(), c, r);
            const int level_1 = smooth::mask_pixel(input_.shade_mask_1, c, r);
            const int level_2 = smooth::mask_pixel(input_.shade_mask_2, c, r);
            char shown = '.';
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
    scratch_.marked.clear();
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
