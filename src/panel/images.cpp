/*
 * Resolves record numbers to images through two tables, the top row first.
 */
#include "panel/images.h"

#include "panel/program_panel.h"

namespace panel {

const uint8_t* program_image(int16_t record) {
    if (const uint8_t* image = images::top_row_image(record)) return image;
    return images::side_column_image(record);
}

void attach_program_images(Button* panel) {
    for (int16_t record = 0; record < program_panel_records; ++record) {
        // Records in neither table get null, replacing any earlier pointer.
        panel[record].image = program_image(record);
    }
}

}  // namespace panel
