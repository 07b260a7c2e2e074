// MAG pictures, the PC-98's own picture files (signature "MAKI02  "): read
// into the whole screen and written from it. Only 16-colour files are taken;
// a picture smaller than the screen is placed at its origin, and one of the
// 200-line modes is shown with each line twice, as the machine showed it on
// its 400 lines.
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

// The bytes of a MAG file into `picture` (every plane byte and the palette),
// `comment` and `two_hundred_lines` (whether its lines were doubled). A file
// that is not a 16-colour picture fitting the screen from its origin, or
// whose offsets, sizes or data do not hold together, returns false with the
// reason in `why`; the outputs are then left as they were.
bool decode_mag(const uint8_t* file, size_t size, Picture& picture, MagComment& comment,
                bool& two_hundred_lines, std::string& why);
bool decode_mag(const uint8_t* file, size_t size, Picture& picture, MagComment& comment,
                std::string& why);
// The whole screen as a MAG file of its size with the picture's palette, the
// machine code "PC98" and `comment`; with `two_hundred_lines`, its even lines
// as a 640x200 picture of the 200-line mode.
std::vector<uint8_t> encode_mag(const Picture& picture, const MagComment& comment,
                                bool two_hundred_lines = false);

// decode_mag on a file; the reason in `error` starts with the path.
bool read_mag(const std::string& path, Picture& picture, MagComment& comment,
              bool& two_hundred_lines, std::string& error);
bool read_mag(const std::string& path, Picture& picture, MagComment& comment, std::string& error);
// encode_mag written whole under `path`.
bool write_mag(const std::string& path, const Picture& picture, const MagComment& comment,
               bool two_hundred_lines, std::string& error);
bool write_mag(const std::string& path, const Picture& picture, const MagComment& comment,
               std::string& error);

}  // namespace picture
