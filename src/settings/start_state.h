// Every module of the settings layer, and of the layers below it, put back to
// the state it starts in: for a process that runs the program's code more than
// once (tests, a batch worker). The machine itself is not touched.
#pragma once

namespace settings {

void reset_settings_state();

}  // namespace settings
