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

}  // namespace picture
