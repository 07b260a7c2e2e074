// Edge passes on plain masks: the region and the shade masks are buffers of
// the test, pictures are rows of characters. The passes are called through
// the wrappers below, on the input of the fixture that runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "smooth/pass_input.h"
#include "smooth/word_passes.h"

namespace test {

struct Weights {
    int16_t c1 = 3;
    int16_t c2 = 2;
    int16_t c3 = 4;
    int round = 0;       // round
    int no_minimum = 0;  // no_minimum
};

inline void PrintTo(const Weights& w, std::ostream* os) {
    *os << "weights " << w.c1 << "," << w.c2 << "," << w.c3 << " round " << w.round
        << " no minimum " << w.no_minimum;
}

class MaskTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // '#' sets a pixel of the region, anything else leaves it clear.
    void put_region(int x, int y, const std::vector<std::string>& rows);
    void set_box(int16_t left, int16_t top, int16_t right, int16_t bottom);
    // Engine values as a combined run forms them (level1_min = round_term * min_term).
    void set_weights(const Weights& weights);

    // The area as rows: '#' region, '1' marked in both shade masks, '2' in
    // shade_mask_2 only, '!' in shade_mask_1 only, '.' nothing.
    std::vector<std::string> marks(int x, int y, int width, int height) const;
    // Both shade masks and the words the word-parallel passes noted.
    void clear_marks();

  public:  // for the pass wrappers below
    std::vector<uint8_t> region_ = std::vector<uint8_t>(32000);
    std::vector<uint8_t> shade_block_ = std::vector<uint8_t>(64000);
    smooth::PassInput input_;
    smooth::PassScratch scratch_;
};

// The region, the engine values and the passes of the fixture that runs.
uint8_t* target_mask();
smooth::EngineValues& values();
void row_pass();
void column_pass();
void up_right_pass();
void up_left_pass();
void word_row_pass();
void word_column_pass();
void word_up_right_pass();
void word_up_left_pass();
void word_edge_passes(bool diagonals);

// The picture with x and y exchanged, as rows.
std::vector<std::string> transposed(const std::vector<std::string>& rows);
// Each row reversed.
std::vector<std::string> mirrored(const std::vector<std::string>& rows);

}  // namespace test
