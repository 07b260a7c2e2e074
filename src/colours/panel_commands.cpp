// The actions of the colour rows and the number buttons. Each runs after the
// kind handler of its record: toggles have flipped, commands have flashed and
// number buttons have stepped by then. Drawing a toggle copies its on bit into
// target_colours and drawing the selected radio member writes current_colour,
// so the records drawn here keep OptionBytes in step.
#include "colours/panel_commands.h"

#include "colours/derive_shades.h"
#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/program_panel.h"
#include "panel/render.h"
#include "panel/sync_buttons.h"
#include "platform/mouse.h"

namespace colours {

namespace {

using model::program_settings;
using panel::Button;
using panel::colour_row_length;

constexpr int16_t weight_span = 11;  // a weight runs through 0..10

Button& record(int16_t index) {
    return panel::current_panel[index];
}

bool is_left(int16_t buttons) {
    return (buttons & panel::button_left) != 0;
}

bool is_on(int16_t index) {
    return (record(index).state & panel::state_on) != 0;
}

void set_on(int16_t index, bool on) {
    Button& b = record(index);
    b.state = static_cast<uint8_t>((b.state & ~panel::state_on) | (on ? panel::state_on : 0));
}

// A ColourIndex. current_colour and the cells hold one unless a damaged
// settings file gave them another byte; such a byte never picks a radio
// member (the record would lie past the row) and is never painted into a cell.
bool is_colour(int value) {
    return 0 <= value && value < colour_row_length;
}

int16_t palette_cell(int i) {
    return static_cast<int16_t>(panel::palette_row + i);
}

void fill_shade_rows(bool identity, uint8_t colour) {
    const bool keep_row_1 = program_settings.options[model::opt_skip_shade_1] != 0;
    const bool keep_row_2 = program_settings.options[model::opt_skip_shade_2] != 0;
    for (int16_t i = 0; i < colour_row_length; ++i) {
        const uint8_t v = identity ? static_cast<uint8_t>(i) : colour;
        const auto cell_1 = static_cast<int16_t>(panel::shade_row_1 + i);
        const auto cell_2 = static_cast<int16_t>(panel::shade_row_2 + i);
        if (!keep_row_1) {
            panel::paint_cell(cell_1, v);
            panel::draw_button(cell_1);
        }
        if (!keep_row_2) {
            panel::paint_cell(cell_2, v);
            panel::draw_button(cell_2);
        }
    }
}

}  // namespace

// The right button (with or without the left) paints or picks like a shade
// cell. Otherwise, with a single target, the pressed colour becomes the only
// one whether the toggle has just turned it on or off; then, unless the shades
// are fixed or the press has just deselected the colour, both rows are derived.
void palette_cell_press(int16_t index, int16_t buttons) {
    if ((buttons & panel::button_right) != 0) {
        shade_cell_press(index, buttons);
        return;
    }
    if (program_settings.options[model::opt_multi_target] == 0) {
        platform::mouse_cursor(0);
        for (int i = 0; i < colour_row_length; ++i) {
            set_on(palette_cell(i), false);
            panel::draw_button(palette_cell(i));
        }
        set_on(index, true);
        panel::draw_button(index);
        platform::mouse_cursor(1);
    }
    if (program_settings.options[model::opt_fixed_shades] != 0) return;
    if (!is_on(index)) return;
    platform::mouse_cursor(0);
    derive_shades(static_cast<uint8_t>(index - panel::palette_row));
    platform::mouse_cursor(1);
}

// Back to a single target: the first selected colour in palette order stays,
// every other cell is turned off and drawn. Switching to several targets
// changes nothing.
void keep_first_target(int16_t index, int16_t) {
    if (is_on(index)) return;
    platform::mouse_cursor(0);
    bool kept = false;
    for (int i = 0; i < colour_row_length; ++i) {
        if (!kept && is_on(palette_cell(i))) {
            kept = true;
            continue;
        }
        set_on(palette_cell(i), false);
        panel::draw_button(palette_cell(i));
    }
    platform::mouse_cursor(1);
}

// With several targets, the left button clears the 16 cells after the button
// and the right button inverts them. With a single target the press only
// flashed.
void clear_or_invert_targets(int16_t index, int16_t buttons) {
    if (program_settings.options[model::opt_multi_target] == 0) return;
    platform::mouse_cursor(0);
    for (int16_t i = 1; i <= colour_row_length; ++i) {
        const auto cell = static_cast<int16_t>(index + i);
        set_on(cell, is_left(buttons) ? false : !is_on(cell));
        panel::draw_button(cell);
    }
    platform::mouse_cursor(1);
}

// Left paints the cell with the colour selected in the radio row. Right picks
// the cell's colour: the radio selection moves to it (the old member is
// inverted and the new one set, so picking the current colour keeps it
// selected), and the cell itself is not redrawn.
void shade_cell_press(int16_t index, int16_t buttons) {
    const uint8_t old = program_settings.options[model::current_colour];
    if (is_left(buttons)) {
        if (!is_colour(old)) return;
        panel::paint_cell(index, old);
        panel::redraw_button(index);
        return;
    }
    const uint8_t picked = record(index).faceColour;
    if (!is_colour(picked)) return;
    program_settings.options[model::current_colour] = picked;
    const auto old_member = static_cast<int16_t>(panel::colour_radio_row + old);
    const auto new_member = static_cast<int16_t>(panel::colour_radio_row + picked);
    if (is_colour(old)) record(old_member).state ^= panel::state_on;
    set_on(new_member, true);
    if (is_colour(old)) panel::redraw_button(old_member);
    panel::redraw_button(new_member);
}

// Left: cell i of each row holds colour i. Right: both rows hold the current
// colour. A row whose skip option is set keeps its colours and is not drawn.
void reset_shade_rows(int16_t, int16_t buttons) {
    const uint8_t colour = program_settings.options[model::current_colour];
    if (!is_left(buttons) && !is_colour(colour)) return;
    platform::mouse_cursor(0);
    fill_shade_rows(is_left(buttons), colour);
    platform::mouse_cursor(1);
}

// The weight wraps around within 0..10 by whole steps of 11, as subtracting 11
// while above 10 and adding 11 while below 0 would: 10 + 1 gives 0, 0 - 1
// gives 10, 5 + 10 gives 4. Taken at once, so a damaged value far out of range
// costs no more than one in range.
void wrap_counter(int16_t index, int16_t) {
    const int8_t group = record(index).group;
    if (group < 0 || group >= model::counter_count) return;
    int16_t& weight = model::program_settings.counters[group];
    weight = static_cast<int16_t>((weight % weight_span + weight_span) % weight_span);
    panel::redraw_button(index);
}

// Left: the weights 1, 1, 1. Right: those of a first run. The three number
// buttons after this one show them.
void reset_counters(int16_t index, int16_t buttons) {
    for (int g = 1; g <= panel::counter_button_count; ++g) {
        model::program_settings.counters[g] = is_left(buttons) ? 1 : model::first_run_counters[g];
    }
    platform::mouse_cursor(0);
    for (int16_t i = 1; i <= panel::counter_button_count; ++i) {
        panel::draw_button(static_cast<int16_t>(index + i));
    }
    platform::mouse_cursor(1);
}

}  // namespace colours
