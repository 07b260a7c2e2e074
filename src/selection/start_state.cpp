#include "selection/start_state.h"

#include "smooth/start_state.h"

namespace selection {

void reset_selection_state() {
    // Nothing of its own yet: the layers below.
    smooth::reset_smooth_state();
}

}  // namespace selection
