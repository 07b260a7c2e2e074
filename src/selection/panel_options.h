// The engine's options as the panel holds them now: the target colours, the
// option toggles, the weights (Counters 1..3) and the two shade rows of
// current_panel.
#pragma once

#include "smooth/options.h"

namespace selection {

smooth::Options options_from_panel();

}  // namespace selection
