#include "panel/render.h"

#include "draw/bevel.h"
#include "draw/blit.h"
#include "draw/boxes.h"
#include "draw/digits.h"
#include "model/settings.h"
#include "panel/button.h"
#include "panel/current_panel.h"
#include "panel/group_run.h"
#include "panel/label.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace panel {

namespace {

constexpr uint8_t layer_stream_end = 0x10;  // first colour byte above 15
constexpr int colour_bitmap_header_bytes = 8;
constexpr uint8_t frame_on_colour = draw::colour_white;

// Absolute left, top, width and height of a record.
struct Placement {
    int16_t x, y, w, h;
};

// Record 0 already holds screen coordinates. With the frame at (100, 50), a record at (18, 2)
// lands at (118, 52).
Placement place(int16_t index) {
    const Button& r = current_panel[index];
    if (index == 0) return {r.x, r.y, r.width, r.height};
    const Button& frame = current_panel[0];
    return {static_cast<int16_t>(frame.x + r.x), static_cast<int16_t>(frame.y + r.y), r.width,
            r.height};
}

// The state byte drawing works from, with the kind's side effect on OptionBytes.
uint8_t rendering_state(int16_t index) {
    const Button& r = current_panel[index];
    switch (r.kind) {
        case kind_plain:
        case kind_quit_button:
        case kind_command_button:
        case kind_number_button:
        case kind_large_number_button:
            return r.state;
        case kind_toggle_button:
            if (r.group != 0) model::program_settings.options[r.group] = r.state & state_on;
            return r.state;
        case kind_radio_button:
            if (r.state & state_on)
                model::program_settings.options[r.group] =
                    static_cast<uint8_t>(index - run_start(index));
            return r.state;
        default:
            return 0;
    }
}

// Low byte first; the bytes FEh FFh give -2, so image offsets can be negative.
int16_t read_word(const uint8_t* p) {
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}

// One-colour layers covering the whole button, painted in order.
void draw_layer_stream(const uint8_t* stream, const Placement& at) {
    const uint16_t offset = platform::pixel_byte(at.x, at.y);
    const int16_t shift = static_cast<int16_t>(at.x % 8);
    const int16_t row_bytes = static_cast<int16_t>(at.w / 8);
    // A 16 by 16 button has 2 * 16 = 32 bytes per layer, so the next colour byte is 33 bytes on.
    // The stream carries no length: only a byte of 10h or more stops the loop.
    for (uint8_t colour = *stream; colour < layer_stream_end; colour = *stream) {
        draw::blit_mono(offset, shift, row_bytes, at.h, stream + 1, colour);
        stream += 1 + row_bytes * at.h;
    }
}

// An 8-byte header (dx, dy, bytes per row, rows) and four plane blocks.
void draw_colour_image(const uint8_t* image, const Placement& at) {
    const int16_t left = static_cast<int16_t>(at.x + read_word(image));
    const int16_t top = static_cast<int16_t>(at.y + read_word(image + 2));
    draw::blit_colour(platform::pixel_byte(left, top), static_cast<int16_t>(left % 8),
                      read_word(image + 4), read_word(image + 6),
                      image + colour_bitmap_header_bytes);
}

void draw_image(const Button& r, const Placement& at) {
    if (r.image == nullptr) return;
    // The colour-image bit wins if both bits are set.
    if (r.style & style_colour_image) {
        draw_colour_image(r.image, at);
    } else if (r.style & style_text) {
        const int16_t inset = draw::bevel_depth;
        draw_label(r.image, static_cast<int16_t>(at.x + inset), static_cast<int16_t>(at.y + inset),
                   r.style, r.inkColour);
    } else {
        draw_layer_stream(r.image, at);
    }
}

void draw_number(const Button& r, const Placement& at) {
    // Only number records index Counters by their group.
    if (r.kind != kind_number_button && r.kind != kind_large_number_button) return;
    const uint16_t value = static_cast<uint16_t>(model::program_settings.counters[r.group]);
    if (r.kind == kind_number_button) {
        draw::draw_digits(at.x, at.y, value, static_cast<int16_t>(at.w / 8), r.inkColour, 1);
    } else if (r.kind == kind_large_number_button) {
        draw::draw_digits(at.x, at.y, value, static_cast<int16_t>(at.w / 16), r.inkColour, 2);
    }
}

uint8_t scheme_colour(int colour) {
    return static_cast<uint8_t>(colour + (draw::dark_scheme ? draw::colour_special : 0));
}

// Bevel colours from the on bit: off is raised (white top-left), on sunken;
// a flat frame is one ring, black when off and white when on.
void draw_frame(const Button& r, const Placement& at, uint8_t s) {
    const uint8_t mode = s & state_frame_mask;
    const int on = s & state_on;
    if (mode & state_frameless) return;
    // Multiplying picks between 0 and white, which relies on state_on having the value 1.
    int bottom_right = frame_on_colour * on;
    int top_left = frame_on_colour - frame_on_colour * on;
    if (mode & state_flat) top_left = bottom_right;
    draw::draw_bevels(at.x, at.y, at.w, at.h, scheme_colour(bottom_right), scheme_colour(top_left),
                      r.style);
}

}  // namespace

void draw_button(int16_t index) {
    const Button& r = current_panel[index];
    if (r.state & state_hidden) return;
    const Placement at = place(index);
    // Comes after the hidden check, so a hidden record leaves its option byte alone.
    const uint8_t s = rendering_state(index);

    const bool on_face = (r.style & style_on_face) && (s & state_on);
    const int16_t shape = (r.style & style_rounded) ? draw::box_rounded : draw::box_filled;
    draw::draw_box_ht(at.x, at.y, at.w, at.h, on_face ? r.onFaceColour : r.faceColour, shape);
    draw_image(r, at);
    draw_number(r, at);
    draw_frame(r, at, s);
}

void redraw_button(int16_t index) {
    platform::mouse_cursor(0);
    draw_button(index);
    platform::mouse_cursor(1);
}

// The on value is added to the state, so it must be 0 or 1. Drawing a toggle with a nonzero group
// also stores it in the option byte, and only the record's state is put back; kind_toggle passes
// the value it has just stored there.
void flash_button(int16_t index, int16_t on) {
    Button& r = current_panel[index];
    const uint8_t remembered = r.state;
    r.state = static_cast<uint8_t>((r.state & ~state_on) + on);
    platform::mouse_cursor(0);
    draw_button(index);
    platform::mouse_cursor(1);
    r.state = remembered;
}

// Bypasses rendering_state, so OptionBytes stays unchanged and the hidden, flat and frameless bits
// have no effect here.
void draw_button_frame(int16_t index, int16_t on) {
    platform::mouse_cursor(0);
    const Placement at = place(index);
    const uint8_t bottom_right = scheme_colour(frame_on_colour * on);
    const uint8_t top_left = scheme_colour(frame_on_colour - frame_on_colour * on);
    draw::draw_bevels(at.x, at.y, at.w, at.h, bottom_right, top_left, current_panel[index].style);
    platform::mouse_cursor(1);
}

}  // namespace panel
