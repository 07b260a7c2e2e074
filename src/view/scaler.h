// The picture into the window's pixels. At a whole scale, nearest neighbour:
// window pixel (x, y) of the picture's area, counted from the area's corner,
// shows the picture pixel (x * picture width / area width, y * picture
// height / area height). At a fractional scale, sharp: as if every picture
// pixel were drawn at the next whole scale and that picture then smoothly
// (bilinearly) scaled down to the area, so a pixel's inside stays its own
// colour and only the window pixels on the border between two picture pixels
// mix them. Everything outside the area is a black bar.
#pragma once

#include <cstdint>
#include <vector>

#include "view/layout.h"
#include "view/picture_frame.h"

namespace view {

// 32-bit pixels of the window, `pitch` pixels from one row to the next.
struct WindowPixels {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// One window column or row: the picture pixels it shows, and how much of the
// second one it takes (0..256ths; 0 shows the first alone).
struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
    bool operator==(const Tap&) const = default;
};

class Scaler {
  public:
    // For the picture drawn into `area` of the window.
    explicit Scaler(const Area& area);

    const Area& area() const { return area_; }
    // The fractional (sharp) scale, rather than a whole one.
    bool sharp() const { return sharp_; }

    // The window pixels drawn from the picture pixels of `part` (at a
    // fractional scale, also those that mix them with a neighbour); returns
    // the window area they cover.
    Area draw(const PictureFrame& frame, const Area& part, WindowPixels& window) const;
    // The whole window: bars and picture.
    void draw_all(const PictureFrame& frame, WindowPixels& window) const;

  private:
    void draw_row(const Pixel* in, uint32_t* out, int left, int right) const;

    Area area_;
    bool sharp_ = false;
    std::vector<Tap> columns_;  // per column of the area
    std::vector<Tap> rows_;     // per row of the area
    mutable std::vector<uint32_t> second_row_;
};

}  // namespace view
