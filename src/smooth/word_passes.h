// The edge passes in word-parallel form. A step can only start or end where a
// few neighbouring pixels have a fixed pattern; those places are found 64
// pixels at a time, and only there are the gap and the overhangs measured.
// Their marks are exactly those of the straightforward passes
// (smooth/reference/row_column_passes.h and diagonal_passes.h).
#pragma once

#include "picture/screen_geometry.h"
#include "smooth/mask_words.h"
#include "smooth/pass_input.h"
#include "smooth/step_marks.h"
#include "smooth/word_region.h"

namespace smooth {

// The lengths of every step length h without replacement, formed again only
// when the engine values change (a run forms them once; its passes, and
// every colour of a per-colour run, share them).
struct LengthTable {
    static constexpr int max_step = picture::width;

    void form(const EngineValues& values);

    int16_t weight_1 = -1, weight_2 = -1, weight_total = -1, round_term = -1;
    StepLengths lengths[max_step + 1];
};

// The passes' working values, kept in the engine's scratch.
struct PassScratch {
    WordRegion region;
    LengthTable lengths;
    // Every word of the shade masks the passes set a bit in is added here;
    // the passes never clear it (the run does, with the masks).
    MaskWords marked;
};

void word_row_pass(const PassInput& in, PassScratch& scratch);
void word_column_pass(const PassInput& in, PassScratch& scratch);
void word_up_right_pass(const PassInput& in, PassScratch& scratch);
void word_up_left_pass(const PassInput& in, PassScratch& scratch);

// The row and column passes, then the two diagonal passes when asked, with
// the region read once for all of them.
void word_edge_passes(const PassInput& in, bool diagonals, PassScratch& scratch);

}  // namespace smooth
