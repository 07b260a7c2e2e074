#include "shell/start_state.h"

#include "colours/start_state.h"
#include "selection/start_state.h"

namespace shell {

void reset_program_state() {
    // Nothing of its own: the layers below.
    selection::reset_selection_state();
    colours::reset_colours_state();
}

}  // namespace shell
