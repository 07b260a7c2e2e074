// PNG files of the screen's size, at most 16 colours, in and out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "picture/picture.h"

namespace picture {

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

}  // namespace picture
