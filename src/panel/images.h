// The images of the program's Panel: the logo and the icons, as layer streams
// drawn on the 16x16 grey faces.
#pragma once

#include <cstdint>

#include "panel/button.h"

namespace panel {

// The layer stream of a record of the program's Panel, null for records that
// carry no image (the frame, the colour rows, the number buttons).
const uint8_t* program_image(int16_t record);

// Sets the image of every record of the program's Panel (records 0 to 91) to
// its program image.
void attach_program_images(Button* panel);

namespace images {
// The two halves of the image table: the top row, and the first and last
// columns of the rows below it.
const uint8_t* top_row_image(int16_t record);
const uint8_t* side_column_image(int16_t record);
}  // namespace images

}  // namespace panel
