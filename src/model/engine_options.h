// The engine's options as the settings hold them: the target colours, the
// option toggles, the weights (counters 1..3) and the two shade rows.
#pragma once

#include "model/settings.h"
#include "smooth/options.h"

namespace model {

smooth::Options engine_options(const Settings& settings);

}  // namespace model
