#include "panel/display.h"

#include "panel/current_panel.h"
#include "panel/display_hint.h"
#include "panel/render.h"
#include "platform/dos.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/video.h"

namespace panel {

namespace {

using platform::plane_count;

uint8_t save_under_mode = save_under_allocated;
// save_under_given uses the buffers it was given, save_under_allocated the
// blocks it allocated itself, kept apart so that a mode change never releases
// a buffer the caller owns.
uint8_t* given_buffers[plane_count] = {};
uint8_t* allocated_buffers[plane_count] = {};
ButtonHandler installed_canvas_handler = nullptr;
// Whether the panel is drawn on the screen: one of the program's marks.
bool panel_on_screen = false;

uint8_t* const* save_buffers() {
    return save_under_mode < save_under_given ? allocated_buffers : given_buffers;
}

// The plane bytes under the frame: `height` rows of `row_bytes` bytes, a screen
// row apart from `start`. One byte more than the width needs, so the rectangle
// covers every byte the panel touches whatever x mod 8 is.
struct SaveRect {
    uint16_t start = 0;
    uint16_t row_bytes = 0;
    int16_t height = 0;
};

SaveRect save_rect(const Button& frame) {
    SaveRect rect;
    rect.start = platform::pixel_byte(frame.x, frame.y);
    rect.row_bytes = static_cast<uint16_t>((frame.width + 7) / 8 + 1);
    rect.height = frame.height;
    return rect;
}

uint16_t row_offset(const SaveRect& rect, int16_t row) {
    return static_cast<uint16_t>(rect.start + row * platform::row_bytes);
}

bool have_buffers() {
    for (int p = 0; p < plane_count; ++p) {
        const uint8_t* buffer = save_buffers()[p];
        if (buffer == nullptr) return false;
    }
    return true;
}

void release_buffers() {
    for (uint8_t*& buffer : allocated_buffers) {
        platform::far_free(buffer);
        buffer = nullptr;
    }
}

// save_under_allocated: four fresh blocks, or none at all when one of them
// cannot be had.
bool allocate_buffers(uint32_t size_bytes) {
    release_buffers();
    for (uint8_t*& buffer : allocated_buffers) {
        buffer = platform::far_alloc(size_bytes);
        if (buffer == nullptr) {
            release_buffers();
            return false;
        }
    }
    return true;
}

void save_screen(const SaveRect& rect) {
    for (int16_t row = 0; row < rect.height; ++row) {
        for (int p = 0; p < plane_count; ++p) {
            platform::read_plane_block(platform::plane_at(p), row_offset(rect, row),
                                       save_buffers()[p] + rect.row_bytes * row, rect.row_bytes);
        }
    }
}

void restore_screen(const SaveRect& rect) {
    for (int16_t row = 0; row < rect.height; ++row) {
        for (int p = 0; p < plane_count; ++p) {
            platform::write_plane_block(platform::plane_at(p), row_offset(rect, row),
                                        save_buffers()[p] + rect.row_bytes * row, rect.row_bytes);
        }
    }
}

void draw_all_records() {
    for (int16_t i = 0; current_panel[i].width != 0; ++i) {
        draw_button(i);
    }
}

}  // namespace

int16_t show_panel(int16_t x, int16_t y, Panel panel) {
    current_panel = panel;
    platform::mouse_cursor(0);
    panel[0].x = x;
    panel[0].y = y;
    if (save_under_mode != save_under_off) {
        const SaveRect rect = save_rect(panel[0]);
        if (save_under_mode < save_under_given) {
            const uint32_t size_bytes = static_cast<uint32_t>(rect.row_bytes) * rect.height;
            if (!allocate_buffers(size_bytes)) {
                platform::mouse_cursor(1);
                return 1;
            }
        }
        if (have_buffers()) save_screen(rect);
    }
    if (!panel_on_screen) platform::open_marks();
    panel_on_screen = true;
    draw_all_records();
    tell_panel_shown(panel);
    platform::mouse_cursor(1);
    return 0;
}

int16_t show_current_panel() {
    return show_panel(current_panel[0].x, current_panel[0].y, current_panel);
}

void hide_panel() {
    platform::mouse_cursor(0);
    // Without buffers (save_under_allocated after a failed show, or
    // save_under_given never given any) there is nothing to put back, and the
    // screen is left as it is.
    if (save_under_mode != save_under_off && current_panel != nullptr && have_buffers()) {
        restore_screen(save_rect(current_panel[0]));
        if (save_under_mode < save_under_given) release_buffers();
    }
    if (panel_on_screen) platform::close_marks();
    panel_on_screen = false;
    tell_panel_hidden();
    platform::mouse_cursor(1);
}

void hide_for_work() {
    hide_panel();
    platform::mouse_cursor(0);
}

void show_after_work() {
    platform::mouse_cursor(1);
    show_current_panel();
}

void set_save_under(uint8_t mode, uint8_t* buffer_b, uint8_t* buffer_r, uint8_t* buffer_g,
                    uint8_t* buffer_i) {
    save_under_mode = mode;
    if (mode >= save_under_given) {
        given_buffers[0] = buffer_b;
        given_buffers[1] = buffer_r;
        given_buffers[2] = buffer_g;
        given_buffers[3] = buffer_i;
    }
}

void set_canvas_handler(ButtonHandler handler) {
    installed_canvas_handler = handler;
}

ButtonHandler canvas_handler() {
    return installed_canvas_handler;
}

void reset_display() {
    // The blocks belong to the machine that handed them out; a test reboots it,
    // so the references are only dropped here.
    save_under_mode = save_under_allocated;
    for (uint8_t*& buffer : given_buffers)
        buffer = nullptr;
    for (uint8_t*& buffer : allocated_buffers)
        buffer = nullptr;
    installed_canvas_handler = nullptr;
    panel_on_screen = false;
}

}  // namespace panel
