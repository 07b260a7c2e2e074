// One smoothing run over the current selection.
#pragma once

namespace smooth {

// Saves the undo copy, forms the engine values and runs the combined or the
// per-colour form on sel_mask and the selection bounds. Called with the panel
// removed: shade_mask_1 shares its memory with the save-under buffers.
void run_smoothing();

// The two forms, called by run_smoothing.
void combined_run();
void per_colour_run();

// The engine values back to their start state.
void reset_smoothing();

}  // namespace smooth
