// Losing the display (the X server going away, or our connection to it
// killed) must not end the process inside the X library, with the panel
// still in the picture: the loss is only noted, and the window monitor then
// asks the machine to end the program through its normal end.
#pragma once

#include <SDL.h>

namespace frontend {

// Watches the X display of `window`; other kinds of display are not watched.
void watch_display_loss(SDL_Window* window);
// True once the connection to the display was lost.
bool display_lost();

}  // namespace frontend
