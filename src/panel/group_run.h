// Runs of consecutive records of current_panel with the same group: a radio
// group is such a run, and record 0 never belongs to one.
#pragma once

#include <cstdint>

namespace panel {

// The first record of the run that ends at record `index`.
int16_t run_start(int16_t index);
// How many records the run starting at `first` has.
int16_t run_length(int16_t first);

}  // namespace panel
