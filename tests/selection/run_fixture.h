// A smoothing run on the software PC-98: the work blocks taken as the program
// takes them, the program's panel as current_panel, options at 0.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/machine_fixture.h"

namespace test {

class RunTest : public MachineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // faceColour of shade_row_1 and shade_row_2 cell c := row_1(c), row_2(c).
    void set_shade_rows(const std::function<int(int)>& row_1, const std::function<int(int)>& row_2);
    void set_targets(std::initializer_list<int> colours);
    void set_weights(int16_t c1, int16_t c2, int16_t c3);
    void set_option(int index, uint8_t value);
};

// A row of the skip tables: the options and the picture rows 1..3 they give.
struct SkipCase {
    const char* name;
    uint8_t skip_1;
    uint8_t skip_2;
    std::vector<std::string> rows_1_to_3;
};

inline void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace test
