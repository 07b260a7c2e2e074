// What a smoothing run is asked to do, as plain values: the target colours,
// the form, the option flags, the three weights and both shade rows. The
// interactive program makes one from its panel, smooth98-batch from its
// command line and settings.
#pragma once

#include <cstdint>

namespace smooth {

struct Options {
    uint16_t targets = 0;  // bit c set: ColourIndex c is a target colour
    bool per_colour = false;
    bool round = false;
    bool no_minimum = false;
    bool diagonal = false;
    bool skip_shade_1 = false;
    bool skip_shade_2 = false;
    // The weights as given (the engine clamps each to 0..max_weight).
    int16_t weights[3] = {0, 0, 0};
    // Cell c: the colour painted for colour c (bits 0..3 are used).
    uint8_t shade_row_1[16] = {};
    uint8_t shade_row_2[16] = {};

    bool is_target(int colour) const { return (targets >> colour & 1) != 0; }
    // With both shade levels skipped a run does nothing at all: nothing is
    // read, saved or painted.
    bool skips_everything() const { return skip_shade_1 && skip_shade_2; }
};

// The highest weight a number button shows. A settings file written elsewhere
// may hold any value; the weights are clamped to 0..max_weight so that no
// length can leave its gap.
constexpr int16_t max_weight = 10;

}  // namespace smooth
