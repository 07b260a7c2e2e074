// One smoothing run over the current selection.
#pragma once

namespace smooth {

void run_smoothing();

}  // namespace smooth
