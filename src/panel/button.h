// The panel element record, the handler convention, and the kind, style and
// state numbers every part of the toolkit reads.
#pragma once

#include <cstdint>

namespace panel {

// (record index in the current Panel, or -1 for the canvas; button bits =
// right * 2 + left).
using ButtonHandler = void (*)(int16_t index, int16_t buttons);

// The button bits a handler is given.
constexpr int16_t button_left = 1;
constexpr int16_t button_right = 2;

struct Button {
    int16_t x = 0;  // record 0: absolute; others: relative to record 0
    int16_t y = 0;
    int16_t width = 0;  // 0 ends the Panel
    int16_t height = 0;
    uint8_t inkColour = 0;
    uint8_t faceColour = 0;
    uint16_t kind = 0;
    const uint8_t* image = nullptr;  // layer stream, colour bitmap or Shift-JIS label
    ButtonHandler action = nullptr;
    uint16_t style = 0;
    int8_t group = 0;
    uint8_t state = 0;
    uint8_t onFaceColour = 0;
    uint8_t spare = 0;
    // The Panel a kind-2 record opens.
    Button* sub_panel = nullptr;
};

// A Panel is an array of records: record 0 the frame, a record of width 0 ends it.
using Panel = Button*;

enum Kind : uint16_t {
    kind_plain = 0,
    kind_quit_button = 1,
    kind_sub_panel = 2,
    kind_command_button = 3,
    kind_toggle_button = 4,
    kind_radio_button = 5,
    kind_number_button = 10,
    kind_large_number_button = 11,
};
constexpr int kind_count = 12;

constexpr uint16_t style_text = 0x01;
constexpr uint16_t style_rounded = 0x02;
constexpr uint16_t style_no_left = 0x04;
constexpr uint16_t style_no_right = 0x08;
constexpr uint16_t style_on_face = 0x10;
constexpr uint16_t style_wide = 0x20;
constexpr uint16_t style_tall = 0x40;
constexpr uint16_t style_colour_image = 0x80;

constexpr uint8_t state_on = 0x01;
constexpr uint8_t state_flat = 0x02;
constexpr uint8_t state_frameless = 0x04;
constexpr uint8_t state_frame_mask = 0x0e;
constexpr uint8_t state_hidden = 0x40;
constexpr uint8_t state_disabled = 0x80;

}  // namespace panel
