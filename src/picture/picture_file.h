// A picture file of any kind, read whole: from a path, or from the bytes of
// a file with its name (a file handed over by a host that has no path for
// it, such as a web page's file picker).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "picture/mag_file.h"
#include "picture/pi.h"
#include "picture/picture.h"
#include "picture/picture_kind.h"

namespace picture {

struct PictureFile {
    PictureKind kind = PictureKind::frame;
    // A frame file fills the planes as far as its bytes reach (the rest stay
    // zero) and gives no palette (all zero).
    Picture picture;
    size_t plane_bytes_given = frame_bytes;  // fewer for a short frame file
    MagComment comment{};                    // a MAG file's user name and comment
    PiComment pi_comment{};                  // a Pi file's comment
    bool two_hundred_lines = false;          // a 200-line MAG or Pi, its lines doubled
};

// The kind is taken as picture_kind takes it. An empty frame file or one
// longer than 128000 bytes, and what the readers of the other kinds refuse,
// return false with the reason in `error`, after the name; `file` then holds
// what was decoded before the fault, no picture to use.
bool decode_picture_file(const std::string& name, const uint8_t* bytes, size_t size,
                         PictureFile& file, std::string& error);
bool read_picture_file(const std::string& path, PictureFile& file, std::string& error);

}  // namespace picture
