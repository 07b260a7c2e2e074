// MAG pictures, the PC-98's own picture files (signature "MAKI02  "): read
// into the whole screen and written from it. Only 400-line 16-colour files
// are taken; a picture smaller than the screen is placed at its origin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture.h"

namespace picture {

// The user name and comment from a file's comment block, Shift-JIS bytes as
// they were, kept so that a picture written back carries them again.
constexpr size_t mag_user_name_bytes = 18;
struct MagComment {
    std::string user_name;  // at most mag_user_name_bytes
    std::string comment;    // up to the block's end, without the 1Ah
};

// A path ending in ".mag" (any case).
bool is_mag_path(const std::string& path);
// Whether the file's first bytes are the MAG signature; false for a file that
// cannot be read.
bool starts_as_mag(const std::string& path);

// The bytes of a MAG file into `picture` (every plane byte and the palette)
// and `comment`. A file that is not a 400-line 16-colour picture fitting the
// screen from its origin, or whose offsets, sizes or data do not hold
// together, returns false with the reason in `why`; `picture` and `comment`
// are then left as they were.
bool decode_mag(const uint8_t* file, size_t size, Picture& picture, MagComment& comment,
                std::string& why);
// The whole screen as a MAG file of its size with the picture's palette, the
// machine code "PC98" and `comment`.
std::vector<uint8_t> encode_mag(const Picture& picture, const MagComment& comment);

// decode_mag on a file; the reason in `error` starts with the path.
bool read_mag(const std::string& path, Picture& picture, MagComment& comment, std::string& error);
// encode_mag written beside `path` and renamed over it.
bool write_mag(const std::string& path, const Picture& picture, const MagComment& comment,
               std::string& error);

}  // namespace picture
