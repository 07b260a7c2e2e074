// Whole pictures in and out of files: frame files (the four planes B R G I
// one after the other, no header) and PNG (the screen's size, at most 16
// colours).
// Shared by pc98vm, smooth98-batch and the machine's snap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "picture/file_access.h"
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

int pixel_of(const uint8_t* planes, int x, int y);
void set_pixel_of(uint8_t* planes, int x, int y, int colour);

// Whether `path` ends in `ending`, given in lower case, in any case.
bool has_ending(const std::string& path, std::string_view ending);
// A path ending in ".png" (any case).
bool is_png_path(const std::string& path);
// The kind of picture a file is read as: by its first bytes, the PNG, MAG,
// Pi or BMP signature, whatever its name; else by its ending (".png", ".mag",
// ".pi", ".bmp"), so that the reader of that kind says what is wrong with it;
// else a frame file.
enum class PictureKind : uint8_t { frame, png, mag, pi, bmp };
PictureKind picture_kind(const std::string& path);
// The same of a file's first bytes (as many as there are, of `size`) and name.
PictureKind picture_kind_of(const std::string& name, const uint8_t* bytes, size_t size);
// How many first bytes picture_kind_of looks at, at the most.
constexpr size_t kind_bytes = 18;

// The first frame_bytes of a frame file; a shorter file gives fewer bytes,
// a longer one and an empty one are refused.
bool read_frame_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
bool write_frame_file(const std::string& path, const uint8_t* planes, std::string& error);

// A palette file: 48 bytes, G R B of colours 0..15, each a level 0..15.
// Another size or a level above 15 is refused with the reason in `error`.
bool read_palette_file(const std::string& path, std::array<uint8_t, palette_bytes>& palette,
                       std::string& error);

// An indexed PNG of the screen's size, 4 bits per pixel; level v is shown as 17v.
bool write_png(const std::string& path, const Picture& picture, std::string& error);
// A PNG of the screen's size and at most 16 colours. An indexed one whose
// pixels use only indices 0..15 keeps them (and gives its first 16 palette
// entries); one that uses other indices, at most 16 of them, has them
// renumbered from 0 in order of index. Any other colour type numbers its
// colours in order of first appearance. An 8-bit value x becomes the level
// (x + 8) / 17. Reading stops at the picture's last row, and the image data
// may go on past it by at most largest_png_tail compressed bytes (which
// inflate to at most some 66 MB); a file read is at most largest_png_bytes
// long. So reading any file takes a bounded time. A file cut short is refused
// as "ends early after N bytes".
constexpr uint64_t largest_png_tail = uint64_t{1} << 16;
constexpr uint64_t largest_png_bytes = uint64_t{64} << 20;
bool read_png(const std::string& path, Picture& picture, std::string& error);
// The same for the bytes of a whole file; `name` begins the reason in `error`.
bool decode_png(const std::string& name, const uint8_t* bytes, size_t size, Picture& picture,
                std::string& error);

// One line saying what reading changed of a picture's colours (rounded to the
// levels, transparency flattened); empty when nothing was changed.
std::string reading_changes(const Picture& picture);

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
