// Selecting an area with the mouse: the lasso and the rectangle.
#pragma once

#include <cstdint>

#include "lasso/segment.h"

namespace selection {

// A point of the screen, as the lasso rasteriser takes it.
using Point = lasso::Point;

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

// The last polled mouse position, kept on the screen: the masks and planes
// have no pixels beyond it.
Point mouse_point();
bool any_button_down();

// Polls until the left button is up (no poll when it is up already).
void wait_left_release();

// Polls until no button is down (no poll when none is), then until one is:
// a press held on entry is not the click.
void wait_click_after_release();

// The re-run button of current_panel takes both buttons from now on and shows
// raised: state_on and style_no_left cleared.
void enable_rerun_button();

}  // namespace selection
