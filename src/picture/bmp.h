// BMP pictures, as PC-98 emulators save their screenshots: read only, of the
// screen's size, 1, 4, 8 or 24 bits a pixel, rows bottom-up or top-down. The
// colours are numbered in order of first appearance, as for an RGB PNG: an
// emulator's indexed BMP has its palette renumbered already, so its indices
// are not the picture's own (--palette-from gives those back).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "picture/picture.h"

namespace picture {

// A path ending in ".bmp" (any case).
bool is_bmp_path(const std::string& path);
// Whether a file's first bytes (`size` of them) are a BMP's "BM" and the size
// of an information header after the file header.
bool starts_as_bmp(const uint8_t* bytes, size_t size);

// The bytes of a BMP file into `picture`; one that is not of the screen's
// size, has more than 16 colours or cannot be decoded returns false with the
// reason in `why`, `picture` left as it was.
bool decode_bmp(const uint8_t* file, size_t size, Picture& picture, std::string& why);
// decode_bmp on a file; the reason in `error` starts with the path.
bool read_bmp(const std::string& path, Picture& picture, std::string& error);

}  // namespace picture
