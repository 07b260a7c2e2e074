// Every module of the colour rows, and of the layers below them, put back to
// the state it starts in: for a process that runs the program's code more than
// once (tests, a batch worker). The machine itself is not touched.
#pragma once

namespace colours {

void reset_colours_state();

}  // namespace colours
