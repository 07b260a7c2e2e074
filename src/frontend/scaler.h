// The picture into the window's pixels, nearest neighbour: window pixel
// (x, y) of the picture's area, counted from the area's corner, shows the
// picture pixel (x * picture width / area width, y * picture height / area
// height). Everything outside the area is a black bar.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/layout.h"
#include "frontend/picture_frame.h"

namespace frontend {

// 32-bit pixels of the window, `pitch` pixels from one row to the next.
struct WindowPixels {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

class Scaler {
  public:
    // For the picture drawn into `area` of the window.
    explicit Scaler(const Area& area);

    const Area& area() const { return area_; }

    // The window pixels drawn from the picture pixels of `part`; returns
    // the window area they cover.
    Area draw(const PictureFrame& frame, const Area& part, WindowPixels& window) const;
    // The whole window: bars and picture.
    void draw_all(const PictureFrame& frame, WindowPixels& window) const;

  private:
    Area area_;
    std::vector<int> source_column_;  // per column of the area
    std::vector<int> source_row_;     // per row of the area
};

}  // namespace frontend
