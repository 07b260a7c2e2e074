#include "panel/program_panel.h"

#include <algorithm>
#include <array>

#include "model/panel_position.h"
#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/drag.h"
#include "panel/images.h"

namespace panel {

Button program_panel[program_panel_records] = {};

void no_action(int16_t, int16_t) {}

namespace {

using Table = std::array<Button, program_panel_records>;

constexpr int16_t frame_width = model::panel_width;
constexpr int16_t frame_height = model::panel_height;
constexpr uint8_t frame_ink = 15;
constexpr uint8_t button_face = 7;
constexpr int16_t cell_size = 16;
constexpr int16_t margin = 2;
// Relative to the frame record, whose position is added when a button is drawn.
constexpr int16_t column_x(int column) {
    return static_cast<int16_t>(margin + cell_size * column);
}
constexpr int16_t row_y(int row) {
    return static_cast<int16_t>(margin + cell_size * row);
}

// The columns of the right-hand part: counters, then presets.
constexpr int counter_column = 17;
constexpr int preset_column = 18;
constexpr int preset_column_rows = 4;

struct Cell {
    int column;
    int row;
    uint16_t kind;
    int8_t group = 0;
    uint16_t style = 0;
    ButtonHandler action = no_action;
    uint8_t face = button_face;
    int columns = 1;
};

// Fields not set here, image and state among them, keep Button's defaults.
constexpr Button record(const Cell& cell) {
    Button button;
    button.x = column_x(cell.column);
    button.y = row_y(cell.row);
    button.width = static_cast<int16_t>(cell_size * cell.columns);
    button.height = cell_size;
    button.faceColour = cell.face;
    button.kind = cell.kind;
    button.action = cell.action;
    button.style = cell.style;
    button.group = cell.group;
    return button;
}

// The upper layers' actions (frame and undo commands, the canvas commands,
// the colour and number handlers, the presets) are bound by the program at
// start; until then those records hold no_action.
constexpr Table start_table() {
    Table t{};
    Button& frame = t[0];
    frame.width = frame_width;
    frame.height = frame_height;
    frame.inkColour = frame_ink;
    frame.faceColour = button_face;
    frame.kind = kind_plain;
    frame.action = drag_panel;
    frame.style = style_no_right;

    // Row 0: every record ignores the right button.
    constexpr uint16_t r0 = style_no_right;
    t[logo_button] = record({.column = 0,
                             .row = 0,
                             .kind = kind_plain,
                             .style = r0,
                             .action = drag_panel,
                             .columns = 4});
    // The option toggles, lasso_button to diagonal_button.
    constexpr int8_t row0_toggle_options[] = {
        model::opt_lasso, model::opt_fixed_shades, model::opt_per_colour, model::opt_multi_target,
        model::opt_round, model::opt_no_minimum,   model::opt_diagonal};
    for (int i = 0; i < 7; ++i) {
        t[lasso_button + i] = record({.column = 4 + i,
                                      .row = 0,
                                      .kind = kind_toggle_button,
                                      .group = row0_toggle_options[i],
                                      .style = r0});
    }
    for (int16_t i = save_frame_button; i <= rerun_button; ++i) {
        t[i] = record({.column = 11 + (i - save_frame_button),
                       .row = 0,
                       .kind = kind_command_button,
                       .style = r0});
    }
    t[whole_screen_button] =
        record({.column = 15, .row = 0, .kind = kind_command_button, .style = r0, .columns = 3});
    t[quit_button] = record({.column = 18, .row = 0, .kind = kind_quit_button, .style = r0});

    // Rows 1..4: a button in column 0, then a colour row of 16 cells.
    t[target_command_button] = record({.column = 0, .row = 1, .kind = kind_command_button});
    t[skip_shade_1_button] = record({.column = 0,
                                     .row = 2,
                                     .kind = kind_toggle_button,
                                     .group = model::opt_skip_shade_1,
                                     .style = style_no_right});
    t[skip_shade_2_button] = record({.column = 0,
                                     .row = 3,
                                     .kind = kind_toggle_button,
                                     .group = model::opt_skip_shade_2,
                                     .style = style_no_right});
    t[reset_shades_button] = record({.column = 0, .row = 4, .kind = kind_command_button});
    for (int i = 0; i < colour_row_length; ++i) {
        uint8_t colour = static_cast<uint8_t>(i);
        t[palette_row + i] = record({.column = 1 + i,
                                     .row = 1,
                                     .kind = kind_toggle_button,
                                     .group = static_cast<int8_t>(model::target_colours + i),
                                     .style = style_no_right,
                                     .face = colour});
        t[shade_row_1 + i] =
            record({.column = 1 + i, .row = 2, .kind = kind_plain, .face = colour});
        t[shade_row_2 + i] =
            record({.column = 1 + i, .row = 3, .kind = kind_plain, .face = colour});
        t[colour_radio_row + i] = record({.column = 1 + i,
                                          .row = 4,
                                          .kind = kind_radio_button,
                                          .group = model::current_colour,
                                          .face = colour});
    }

    // The right-hand columns: reset counters above the three number buttons,
    // and the four preset buttons, whose group is their slot.
    t[reset_counters_button] =
        record({.column = counter_column, .row = 1, .kind = kind_command_button});
    for (int i = 0; i < counter_button_count; ++i) {
        t[counter_buttons + i] = record({.column = counter_column,
                                         .row = 2 + i,
                                         .kind = kind_number_button,
                                         .group = static_cast<int8_t>(1 + i)});
    }
    for (int i = 0; i < preset_column_rows; ++i) {
        t[preset_buttons + i] = record({.column = preset_column,
                                        .row = 1 + i,
                                        .kind = kind_command_button,
                                        .group = static_cast<int8_t>(i)});
    }

    // The terminator: width 0; its action is read by nothing.
    t[program_panel_records - 1].action = no_action;
    return t;
}

constexpr Table start = start_table();

// The table is in its start state before anything runs.
const bool initialised = (reset_program_panel(), true);

}  // namespace

// Whole records are overwritten, so state bits and actions set since the last reset are lost and
// the actions must be bound again.
void reset_program_panel() {
    std::copy(start.begin(), start.end(), program_panel);
    // Must follow the copy, which would replace the image pointers with those of the start table.
    attach_program_images(program_panel);
    current_panel = program_panel;
}

}  // namespace panel
