#include "view/cursor_arrow.h"

namespace view {

namespace {

// '#' outline, 'o' fill, ' ' the picture shows through. The tip is the
// top-left pixel.
constexpr const char* arrow[cursor_height] = {
    "#          ", "##         ", "#o#        ", "#oo#       ", "#ooo#      ", "#oooo#     ",
    "#ooooo#    ", "#oooooo#   ", "#ooooooo#  ", "#oooooooo# ", "#oooooo####", "#ooo#oo#   ",
    "#oo# #oo#  ", "#o#  #oo#  ", "##    #oo# ", "      #oo# ", "       ##  ",
};

constexpr Pixel outline = 0xff000000u;
constexpr Pixel fill = 0xffffffffu;

}  // namespace

void draw_cursor(PictureFrame& frame, int x, int y) {
    for (int row = 0; row < cursor_height; ++row) {
        const int py = y + row;
        if (py < 0 || py >= picture_height) continue;
        for (int col = 0; col < cursor_width; ++col) {
            const int px = x + col;
            if (px < 0 || px >= picture_width) continue;
            const char c = arrow[row][col];
            if (c == '#') frame[py * picture_width + px] = outline;
            if (c == 'o') frame[py * picture_width + px] = fill;
        }
    }
}

}  // namespace view
