#include "smooth/start_state.h"

#include "smooth/smoothing.h"
#include "workspace/start_state.h"

namespace smooth {

// Resets workspace state, then the engine values, length table and word region.
void reset_smooth_state() {
    workspace::reset_workspace_state();
    reset_smoothing();
}

}  // namespace smooth
