#include "shell/start_state.h"

#include "selection/start_state.h"

namespace shell {

// The selection's chain puts every layer that holds state back once
// (workspace, settings, the panel and the settings value, draw, platform).
// The colour rows and the layers only they link hold none, so their reset,
// which would run the settings' chain a second time, is not called.
void reset_program_state() {
    selection::reset_selection_state();
}

}  // namespace shell
