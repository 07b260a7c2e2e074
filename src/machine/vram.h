// The four plane windows of graphics memory, B R G I, 32 KiB each; the first
// plane_shown_bytes of each are shown. The bytes live in the machine's state (a file
// mapping or memory); Vram only gives them their layout.
#pragma once

#include <cstdint>

#include "picture/screen_geometry.h"

namespace machine {

constexpr int plane_count = picture::plane_count;
constexpr uint32_t plane_window_bytes = 32768;
constexpr uint32_t plane_shown_bytes = picture::plane_bytes;
constexpr uint32_t vram_bytes = plane_count * plane_window_bytes;

class Vram {
  public:
    explicit Vram(uint8_t* storage) : storage_(storage) {}

    uint8_t* window(int plane) { return storage_ + plane * plane_window_bytes; }
    const uint8_t* window(int plane) const { return storage_ + plane * plane_window_bytes; }
    uint8_t& at(int plane, uint16_t offset) { return window(plane)[offset]; }

    // Colour 0..15 of pixel (x, y) of the shown picture.
    int pixel(int x, int y) const;
    void set_pixel(int x, int y, int colour);
    void clear();

  private:
    uint8_t* storage_ = nullptr;
};

}  // namespace machine
