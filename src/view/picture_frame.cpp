#include "view/picture_frame.h"

namespace view {

namespace {

constexpr int palette_entries = 16;

Pixel level_to_pixel(uint8_t g, uint8_t r, uint8_t b) {
    auto channel = [](uint8_t level) { return static_cast<Pixel>((level & 0x0f) * 17); };
    return 0xff000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace

Pixel palette_colour(const uint8_t* palette_grb, int index) {
    const uint8_t* entry = palette_grb + 3 * index;
    return level_to_pixel(entry[0], entry[1], entry[2]);
}

void render_planes(const uint8_t* const planes[4], const uint8_t* palette_grb,
                   PictureFrame& frame) {
    Pixel colours[palette_entries];
    for (int i = 0; i < palette_entries; ++i)
        colours[i] = palette_colour(palette_grb, i);
    Pixel* out = frame.data();
    for (int offset = 0; offset < picture::plane_bytes; ++offset) {
        const uint8_t b = planes[0][offset];
        const uint8_t r = planes[1][offset];
        const uint8_t g = planes[2][offset];
        const uint8_t i = planes[3][offset];
        for (int bit = 7; bit >= 0; --bit) {
            const int colour = ((b >> bit) & 1) | ((r >> bit) & 1) << 1 | ((g >> bit) & 1) << 2 |
                               ((i >> bit) & 1) << 3;
            *out++ = colours[colour];
        }
    }
}

}  // namespace view
