#include "settings/start_state.h"

#include "panel/start_state.h"
#include "settings/frame_path.h"
#include "settings/palette.h"
#include "settings/settings_file.h"

namespace settings {

void reset_settings_state() {
    panel::reset_panel_state();
    reset_palette();
    reset_frame_path();
    reset_settings();
}

}  // namespace settings
