// The window's help as a PNG, built into the program from the README's
// pictures (docs/images/help.png, made by scripts/readme-pictures.sh): the
// panel with its controls numbered and the keys under it.
#pragma once

#include <cstddef>

namespace view {

extern const unsigned char help_picture_png[];
extern const std::size_t help_picture_png_bytes;

}  // namespace view
