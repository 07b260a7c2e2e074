// Edge passes without a machine: target_mask and the shade masks point at
// buffers of the test, pictures are rows of characters.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace test {

struct Weights {
    int16_t c1 = 3;
    int16_t c2 = 2;
    int16_t c3 = 4;
    int round = 0;       // opt_round
    int no_minimum = 0;  // opt_no_minimum
};

inline void PrintTo(const Weights& w, std::ostream* os) {
    *os << "weights " << w.c1 << "," << w.c2 << "," << w.c3 << " round " << w.round
        << " no minimum " << w.no_minimum;
}

class MaskTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // '#' sets a pixel of target_mask, anything else leaves it clear.
    void put_region(int x, int y, const std::vector<std::string>& rows);
    void set_box(int16_t left, int16_t top, int16_t right, int16_t bottom);
    // Engine values as a combined run forms them (level1_min = round_term * min_term).
    void set_weights(const Weights& weights);

    // The area as rows: '#' region, '1' marked in both shade masks, '2' in
    // shade_mask_2 only, '!' in shade_mask_1 only, '.' nothing.
    std::vector<std::string> marks(int x, int y, int width, int height) const;
    void clear_marks();

    std::vector<uint8_t> select_block_ = std::vector<uint8_t>(64000);
    std::vector<uint8_t> shade_block_ = std::vector<uint8_t>(64000);
};

// The picture with x and y exchanged, as rows.
std::vector<std::string> transposed(const std::vector<std::string>& rows);
// Each row reversed.
std::vector<std::string> mirrored(const std::vector<std::string>& rows);

}  // namespace test
