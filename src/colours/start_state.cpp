#include "colours/start_state.h"

#include "settings/start_state.h"

namespace colours {

void reset_colours_state() {
    // Nothing of its own yet: the layers below.
    settings::reset_settings_state();
}

}  // namespace colours
