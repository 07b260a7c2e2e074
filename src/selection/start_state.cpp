#include "selection/start_state.h"

#include "workspace/start_state.h"

namespace selection {

void reset_selection_state() {
    // Nothing of its own yet: the layers below.
    workspace::reset_workspace_state();
}

}  // namespace selection
