// Large italic lettering for pictures drawn by code: a few letters and
// digits built of upright bars and elliptical arcs, ten pixels thick, 56
// pixels to the top of a small letter and 84 to the top of a tall one, then
// slanted. Slanted stems step every few rows; the bowls are curves of every
// steepness.
#pragma once

#include <string_view>

#include "demo/canvas.h"

namespace demo {

constexpr int letter_x_height = 56;
constexpr int letter_height = 84;
constexpr int letter_gap = 12;
constexpr int letter_slant_run = 5;  // one column to the right per five rows up

// The width of the text drawn upright (the slant adds to its right).
int text_width(std::string_view text);

// Draws the text with its baseline at `baseline`, from column `left`.
// Characters without a glyph leave a gap (only "smooth98" and a few more are
// drawn).
void draw_text(Canvas& canvas, std::string_view text, int left, int baseline, int colour);

}  // namespace demo
