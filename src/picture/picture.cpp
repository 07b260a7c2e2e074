#include "picture/picture.h"

namespace picture {

int pixel_of(const uint8_t* planes, int x, int y) {
    const int byte = pixel_byte(x, y);
    const uint8_t bit = pixel_bit(x);
    int colour = 0;
    for (int plane = 0; plane < plane_count; ++plane) {
        if (planes[plane * plane_bytes + byte] & bit) colour |= 1 << plane;
    }
    return colour;
}

void set_pixel_of(uint8_t* planes, int x, int y, int colour) {
    const int byte = pixel_byte(x, y);
    const uint8_t bit = pixel_bit(x);
    for (int plane = 0; plane < plane_count; ++plane) {
        uint8_t& b = planes[plane * plane_bytes + byte];
        b = static_cast<uint8_t>((colour >> plane & 1) ? (b | bit) : (b & ~bit));
    }
}

}  // namespace picture
