// Losing the window (the X server going away, our connection to it killed,
// or the window destroyed by another program) must not end the process
// inside the X library, with the panel still in the picture: the loss is
// only noted, and the window monitor then asks the machine to end the
// program through its normal end.
#pragma once

#include <SDL.h>

#include <string>

namespace frontend {

// Watches the X display of `window`, and the window itself; other kinds of
// display are not watched.
void watch_display_loss(SDL_Window* window);
// True once the connection to the display was lost or the window destroyed.
bool display_lost();
// Why, as the end of "the window was lost: ..."; empty while nothing was lost.
std::string display_loss_reason();

}  // namespace frontend
