// Pi pictures, the PC-98's other picture files (signature "Pi"): read into
// the whole screen and written from it. Only 16-colour files are taken; a
// picture smaller than the screen is placed at its origin, and one of the
// 200-line modes (pixel aspect 2:1) is shown with each line twice, as the
// machine showed it on its 400 lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture.h"

namespace picture {

// The comment of a file, Shift-JIS bytes as they were, kept so that a
// picture written back carries it again.
struct PiComment {
    std::string comment;  // without the 1Ah that ends it
};

// A path ending in ".pi" (any case).
bool is_pi_path(const std::string& path);
// Whether a file's first bytes (`size` of them) are the Pi signature.
bool starts_as_pi(const uint8_t* bytes, size_t size);

// The bytes of a Pi file into `picture` (every plane byte and the palette),
// `comment` and `two_hundred_lines` (whether its lines were doubled). A file
// that is not a 16-colour picture fitting the screen from its origin, or
// whose header or bitstream does not hold together, returns false with the
// reason in `why`; the outputs are then left as they were.
bool decode_pi(const uint8_t* file, size_t size, Picture& picture, PiComment& comment,
               bool& two_hundred_lines, std::string& why);
// The whole screen as a Pi file with the picture's palette, the saver model
// "PC98" and `comment`; with `two_hundred_lines`, its even lines as a
// 640x200 picture of pixel aspect 2:1.
std::vector<uint8_t> encode_pi(const Picture& picture, const PiComment& comment,
                               bool two_hundred_lines = false);

// decode_pi on a file; the reason in `error` starts with the path.
bool read_pi(const std::string& path, Picture& picture, PiComment& comment, bool& two_hundred_lines,
             std::string& error);
// encode_pi written whole under `path`.
bool write_pi(const std::string& path, const Picture& picture, const PiComment& comment,
              bool two_hundred_lines, std::string& error);

}  // namespace picture
