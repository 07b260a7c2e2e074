#include "picture/palette_match.h"

#include <cstdio>

#include "picture/bmp.h"
#include "picture/mag_file.h"
#include "picture/palette_file.h"
#include "picture/pi.h"
#include "picture/picture_kind.h"
#include "picture/png_io.h"

namespace picture {

namespace {

int find_colour(const std::array<uint8_t, palette_bytes>& palette, const uint8_t* grb) {
    for (int i = 0; i < max_colours; ++i) {
        const uint8_t* entry = &palette[static_cast<size_t>(i) * 3];
        if (entry[0] == grb[0] && entry[1] == grb[1] && entry[2] == grb[2]) return i;
    }
    return -1;
}

// "#RRGGBB" of a palette entry, as the picture's file shows it.
std::string colour_name(const std::array<uint8_t, palette_bytes>& palette, int index) {
    const Rgb colour = palette_entry(palette, index);
    char name[8];
    std::snprintf(name, sizeof name, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return name;
}

}  // namespace

bool renumber_to_palette(Picture& picture, const std::array<uint8_t, palette_bytes>& palette,
                         std::string& why) {
    std::array<long, max_colours> pixels{};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            ++pixels[static_cast<size_t>(pixel_of(picture.planes.data(), x, y))];
    }
    std::array<int, max_colours> number{};
    for (int i = 0; i < max_colours; ++i) {
        if (pixels[static_cast<size_t>(i)] == 0) continue;
        number[static_cast<size_t>(i)] =
            find_colour(palette, &picture.palette[static_cast<size_t>(i) * 3]);
        if (number[static_cast<size_t>(i)] < 0) {
            why = std::to_string(pixels[static_cast<size_t>(i)]) + " pixels have the colour " +
                  colour_name(picture.palette, i) + ", which the palette does not hold";
            return false;
        }
    }
    Picture renumbered;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            set_pixel_of(renumbered.planes.data(), x, y,
                         number[static_cast<size_t>(pixel_of(picture.planes.data(), x, y))]);
    }
    renumbered.palette = palette;
    picture = std::move(renumbered);
    return true;
}

bool read_palette_of(const std::string& path, std::array<uint8_t, palette_bytes>& palette,
                     std::string& error) {
    Picture read;
    MagComment mag_comment;
    PiComment pi_comment;
    bool two_hundred_lines = false;
    bool done = false;
    switch (picture_kind(path)) {
        case PictureKind::png:
            done = read_png(path, read, error);
            break;
        case PictureKind::mag:
            done = read_mag(path, read, mag_comment, error);
            break;
        case PictureKind::pi:
            done = read_pi(path, read, pi_comment, two_hundred_lines, error);
            break;
        case PictureKind::bmp:
            done = read_bmp(path, read, error);
            break;
        case PictureKind::frame:
            return read_palette_file(path, palette, error);
    }
    if (done) palette = read.palette;
    return done;
}

bool renumber_to_palette_of(Picture& picture, const std::string& path,
                            const std::string& palette_path, std::string& error) {
    std::array<uint8_t, palette_bytes> palette{};
    if (!read_palette_of(palette_path, palette, error)) return false;
    std::string why;
    if (renumber_to_palette(picture, palette, why)) return true;
    error = path + ": " + why + " (" + palette_path + ")";
    return false;
}

std::string palette_from_frame_refusal(const std::string& path) {
    return "--palette-from goes only with a picture of colours (PNG, MAG, Pi or BMP), not with "
           "the frame file " +
           path;
}

}  // namespace picture
