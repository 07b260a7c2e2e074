// The help the window lays over the picture on F1 (help_picture.h), in the
// middle of the window, at its own size or smaller where the window is.
#pragma once

#include <vector>

#include "view/layout.h"
#include "view/picture_frame.h"
#include "view/scaler.h"

namespace view {

class HelpOverlay {
  public:
    // The box the help takes in a window of `size`: centred, the picture's
    // own size, or scaled down (keeping its shape) to leave a margin; empty
    // when the picture cannot be read.
    Area box(WindowSize size) const;
    // Draws the help into `box` of the window (box as box() gives it).
    void draw(const Area& box, WindowPixels& window);

  private:
    // The picture at the box's size, made at the first draw of that size.
    std::vector<Pixel> shown_;
    int shown_width_ = 0;
    int shown_height_ = 0;
};

// The built-in picture: width, height and pixels (0xAARRGGBB, row after
// row); empty when it cannot be decoded.
struct HelpPicture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};
const HelpPicture& help_picture();

}  // namespace view
