// The picture a monitor shows, composed from what the machine holds: the
// planes through the palette registers, except the panel's chrome, which
// the display hint locates and which is shown in the built-in colours so
// that the panel reads the same over every picture. The colour cells inside
// it keep the registers' colours: they stand for the picture's palette. The
// planes themselves are never changed; only what is shown.
#pragma once

#include <cstdint>

#include "machine/display_hint.h"
#include "view/picture_frame.h"

namespace view {

struct Screen {
    const uint8_t* planes[4] = {};               // B R G I, the shown bytes of each
    const uint8_t* palette_grb = nullptr;        // the palette registers, 48 bytes G R B
    const machine::DisplayHint* hint = nullptr;  // nullptr: none told
    // The panel as the hardware shows it: the hint is not used.
    bool panel_in_hardware_colours = false;
};

// The built-in 16 colours the panel's chrome is shown in (48 bytes G R B).
const uint8_t* chrome_palette();

// Every pixel of the screen into `frame`.
void compose(const Screen& screen, PictureFrame& frame);
// The colour of one pixel, as compose makes it (for the loupe).
Pixel composed_pixel(const Screen& screen, int x, int y);

}  // namespace view
