// Dragging the panel: an exclusive-or outline follows the mouse while the left
// button is held, and the panel is shown again where it is let go.
#include "panel/drag.h"
#include "draw/boxes.h"
#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/program_panel.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/video.h"

namespace panel {

namespace {

constexpr draw::DrawColour outline_colour = draw::colour_special;  // exclusive-or

void toggle_outline(int16_t x, int16_t y, const Button& frame) {
    platform::mouse_cursor(0);
    draw::draw_box(x, y, frame.width, frame.height, outline_colour, draw::box_outline);
    platform::mouse_cursor(1);
}

// Slides the grab offset so that position + offset stays within 0..max: the
// outline stops at the edge and follows the mouse back as soon as it turns.
void keep_on_screen(int16_t position, int16_t& offset, int16_t max) {
    const int16_t placed = static_cast<int16_t>(position + offset);
    if (placed < 0) offset = static_cast<int16_t>(offset - placed);
    if (placed > max) offset = static_cast<int16_t>(offset - (placed - max));
}

}  // namespace

void drag_panel(int16_t, int16_t) {
    const platform::MouseState& m = platform::mouse_state;
    const Button& frame = current_panel[0];
    int16_t off_x = static_cast<int16_t>(frame.x - m.x);
    int16_t off_y = static_cast<int16_t>(frame.y - m.y);
    // The panel and then its outline are on the screen from here to the drop:
    // one stretch of marks, with the picture under them kept once.
    platform::open_marks();
    hide_panel();
    const int16_t max_x = static_cast<int16_t>(platform::screen_width - frame.width);
    const int16_t max_y = static_cast<int16_t>(platform::screen_height - frame.height);
    do {
        const int16_t px = static_cast<int16_t>(m.x + off_x);
        const int16_t py = static_cast<int16_t>(m.y + off_y);
        toggle_outline(px, py, frame);
        platform::wait_mouse_change();
        keep_on_screen(m.x, off_x, max_x);
        keep_on_screen(m.y, off_y, max_y);
        toggle_outline(px, py, frame);
    } while (m.left == 1);
    const auto x = static_cast<int16_t>(m.x + off_x);
    const auto y = static_cast<int16_t>(m.y + off_y);
    // Where the program's Panel lies is a setting.
    if (current_panel == program_panel) {
        model::program_settings.panel_x = x;
        model::program_settings.panel_y = y;
    }
    show_panel(x, y, current_panel);
    platform::close_marks();
}

}  // namespace panel
