// A whole picture of the screen: its four planes and its palette, the levels
// of its colours and its pixels. The files that hold one are read and written
// by frame_file.h, palette_file.h, png_io.h and picture_file.h.
// Shared by pc98vm, smooth98-batch and the machine's snap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/screen_geometry.h"

namespace picture {

constexpr size_t frame_bytes = size_t{plane_count} * plane_bytes;
constexpr int max_colours = 16;
constexpr size_t palette_bytes = 3 * max_colours;

// Planes B R G I one after the other (the frame file's layout) and the 16
// palette registers, G R B levels 0..15 each.
struct Picture {
    std::vector<uint8_t> planes = std::vector<uint8_t>(frame_bytes, 0);
    std::array<uint8_t, palette_bytes> palette{};
    // What reading a file changed of its colours: a value that is not one of
    // the 16 levels a channel (level v is 17v) went to the nearest level, and
    // transparency was dropped (every pixel taken as its colour, opaque).
    bool colours_rounded = false;
    bool transparency_flattened = false;
};

// A colour as picture files hold it: 8-bit red, green and blue.
struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// The colour (0..15) of pixel x, y of planes B R G I, and setting it.
int pixel_of(const uint8_t* planes, int x, int y);
void set_pixel_of(uint8_t* planes, int x, int y, int colour);

// 8-bit value to level and back.
inline uint8_t level_of(uint8_t value) {
    return static_cast<uint8_t>((value + 8) / 17);
}
inline uint8_t value_of(uint8_t level) {
    return static_cast<uint8_t>(level * 17);
}

// Entry `index` of a palette (G R B levels) from an 8-bit colour, and back.
inline void set_palette_entry(std::array<uint8_t, palette_bytes>& palette, int index, Rgb colour) {
    uint8_t* entry = &palette[static_cast<size_t>(index) * 3];
    entry[0] = level_of(colour.green);
    entry[1] = level_of(colour.red);
    entry[2] = level_of(colour.blue);
}
// Whether a colour is one of the levels exactly, every channel 17v.
inline bool is_level_colour(Rgb colour) {
    return value_of(level_of(colour.red)) == colour.red &&
           value_of(level_of(colour.green)) == colour.green &&
           value_of(level_of(colour.blue)) == colour.blue;
}
// set_palette_entry on the picture's palette, noting a colour rounded.
inline void take_palette_colour(Picture& picture, int index, Rgb colour) {
    set_palette_entry(picture.palette, index, colour);
    if (!is_level_colour(colour)) picture.colours_rounded = true;
}
inline Rgb palette_entry(const std::array<uint8_t, palette_bytes>& palette, int index) {
    const uint8_t* entry = &palette[static_cast<size_t>(index) * 3];
    return {value_of(entry[1]), value_of(entry[0]), value_of(entry[2])};
}

}  // namespace picture
