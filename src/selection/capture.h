// Selecting an area with the mouse: the lasso and the rectangle.
#pragma once

#include <cstdint>

namespace selection {

// One selection in the mode given (non-zero: lasso, 0: rectangle), called with
// the panel removed, right after the left press that starts it (mouse_state
// holds the press position; the button may still be down). On return
// mouse_state.left says whether the caller smooths: a confirming left click
// (a lasso) or a left press on the far corner (a rectangle).
// A completed selection replaces sel_mask and the bounds and enables the
// re-run button; a rectangle cancelled by a right press keeps the previous one.
void capture_selection(uint8_t lasso);

// Exclusive-ors sel_mask into the four planes, the cursor hidden: the
// selection shows inverted, and a second call restores the picture.
void xor_mask_to_screen();

}  // namespace selection
