// Undo: the picture, and with a change of colours the palette, kept before a
// change and exchanged by the undo button.
#pragma once

#include <cstdint>

namespace workspace {

void save_undo();

// save_undo for a change of the colours as well: the palette registers are
// kept with the picture, and swap_undo exchanges both.
void save_undo_with_palette();
void swap_undo();

// The palette registers and the resident palette's table to `grb` (48 bytes
// G R B).
void put_colours(const uint8_t* grb);
void undo_command(int16_t index, int16_t buttons);

// No colours kept with the undo copy.
void reset_undo_palette();

}  // namespace workspace
