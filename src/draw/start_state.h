// Every module of the drawing layer, and of the platform below it, put back to
// the state it starts in: for a process that runs the program's code more than
// once (tests, a batch worker). The machine itself is not touched.
#pragma once

namespace draw {

void reset_draw_state();

}  // namespace draw
