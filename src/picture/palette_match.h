// A picture's colours renumbered as another palette numbers them: for a
// screenshot whose colour numbers were lost (an RGB PNG or BMP, or an
// emulator's indexed BMP numbered in order of first appearance), the
// palette of the file it was taken of gives them back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "picture/picture.h"

namespace picture {

// Every pixel of `picture` gets the number of its colour (at the PC-98's
// levels) in `palette`, the lowest where the palette holds a colour twice,
// and the picture takes `palette`. A colour the palette does not hold leaves
// the picture as it was and returns false, saying in `why` which colour and
// how many pixels have it.
bool renumber_to_palette(Picture& picture, const std::array<uint8_t, palette_bytes>& palette,
                         std::string& why);

// The palette of a MAG, Pi, PNG or BMP file (by its kind), or of a palette
// file (48 bytes, G R B levels); false with the reason, naming the file, in
// `error`.
bool read_palette_of(const std::string& path, std::array<uint8_t, palette_bytes>& palette,
                     std::string& error);

// --palette-from of pc98vm import and smooth98-batch: the picture read from
// `path` renumbered to the palette of the file `palette_path`; false with the
// reason, naming the file, in `error`.
bool renumber_to_palette_of(Picture& picture, const std::string& path,
                            const std::string& palette_path, std::string& error);
// Why --palette-from is refused with the frame file `path`, which has no colours.
std::string palette_from_frame_refusal(const std::string& path);

}  // namespace picture
