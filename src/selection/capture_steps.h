// What the lasso, the rectangle and the canvas commands share: the mouse
// position as a screen point, and the re-run button enabled by a selection.
#pragma once

#include <cstdint>

#include "lasso/segment.h"

namespace selection {

// A point of the screen, as the lasso rasteriser takes it.
using Point = lasso::Point;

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

void capture_lasso();
void capture_rectangle();

}  // namespace selection
