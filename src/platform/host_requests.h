// Host requests as the program serves them: a picture file the host hands
// over (dropped onto the window, picked on the web page), for the program to
// load at its next wait. The event loop asks whether one is pending at every
// turn of its wait; the program then takes it and puts the picture on screen.
#pragma once

#include <cstdint>

namespace platform {

struct HostPicture {
    // Planes B, R, G, I, plane_bytes each; the first `bytes_given` of them
    // are the picture's (fewer than all four planes for a short frame file,
    // which fills the planes as far as its bytes reach).
    const uint8_t* planes = nullptr;
    uint32_t bytes_given = 0;
    // The picture's 16 colours, G R B levels 0..15; nullptr for a file that
    // has none (a frame file), which leaves the palette as it is.
    const uint8_t* palette = nullptr;
};

bool host_request_pending();
// Takes the oldest pending request and reads its file whole. True with the
// picture, valid until the next call; false when none is pending, or when the
// file cannot be read or is no picture of the screen, which one line on
// standard error then says. Either way the request is gone.
bool take_host_picture(HostPicture& picture);

}  // namespace platform
