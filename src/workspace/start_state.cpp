#include "workspace/start_state.h"

#include "settings/start_state.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace workspace {

void reset_workspace_state() {
    settings::reset_settings_state();
    reset_work_buffers();
    reset_undo_palette();
}

}  // namespace workspace
