// The smoothing run of the interactive program on the current selection.
#pragma once

namespace selection {

// With the options made from the panel: unless both shade levels are
// skipped, the cursor is hidden, the undo copy saved, the planes read, the
// engine run on sel_mask and the selection bounds, the planes written back
// and the cursor shown. Called with the panel removed: shade_mask_1, one of
// the engine's masks, shares its memory with the save-under buffers.
void run_smoothing();

}  // namespace selection
