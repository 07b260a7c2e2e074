#include "colours/colours_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "colours/panel_commands.h"
#include "colours/start_state.h"
#include "machine/pc98.h"
#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/display.h"
#include "panel/event_loop.h"
#include "panel/program_panel.h"
#include "panel/render.h"
#include "panel/sync_buttons.h"
#include "platform/mouse.h"
#include "settings/palette.h"
#include "support/panel_press.h"

namespace colourstest {

namespace {

struct Binding {
    int16_t first;
    int16_t count;
    panel::ButtonHandler action;
};

// A run of count records from first shares one handler; SetUp spreads each run over program_panel
// after the state reset.
const Binding colour_actions[] = {
    {panel::multi_target_button, 1, colours::keep_first_target},
    {panel::target_command_button, 1, colours::clear_or_invert_targets},
    {panel::palette_row, panel::colour_row_length, colours::palette_cell_press},
    {panel::shade_row_1, panel::colour_row_length, colours::shade_cell_press},
    {panel::shade_row_2, panel::colour_row_length, colours::shade_cell_press},
    {panel::reset_shades_button, 1, colours::reset_shade_rows},
    {panel::reset_counters_button, 1, colours::reset_counters},
    {panel::counter_buttons, panel::counter_button_count, colours::wrap_counter},
};

// 5 and 10 are complementary in four bits, so neighbouring pixels of the checkerboard differ in
// all four planes and no single-colour fill can reproduce it.
constexpr int pattern_a = 5;
constexpr int pattern_b = 10;

int pattern_at(int x, int y) {
    return (x + y) % 2 == 0 ? pattern_a : pattern_b;
}

struct Rect {
    int x, y, w, h;
};

// Record 0 is the frame, and the other records hold positions relative to it, so its corner is
// added to get screen coordinates.
Rect rect_of(int16_t index) {
    const panel::Button& frame = panel::current_panel[0];
    const panel::Button& b = panel::current_panel[index];
    return {frame.x + b.x, frame.y + b.y, b.width, b.height};
}

}  // namespace

void ColoursTest::SetUp() {
    test::MachineTest::SetUp();
    colours::reset_colours_state();
    for (const Binding& b : colour_actions) {
        for (int16_t i = 0; i < b.count; ++i) {
            panel::program_panel[b.first + i].action = b.action;
        }
    }
    panel::set_save_under(panel::save_under_off, nullptr, nullptr, nullptr, nullptr);
}

void ColoursTest::show() {
    if (cursor_counter() >= 0) platform::mouse_cursor(0);
    panel::sync_buttons(panel::program_panel, panel::sync_from_options);
    panel::show_panel(frame_x, frame_y, panel::program_panel);
    platform::mouse_cursor(1);
}

// Both counters are read before the press, so the checks compare against the state the test left
// and not against fixed values.
void ColoursTest::press(int16_t index, int16_t buttons, int16_t dx, int16_t dy) {
    const int counter = cursor_counter();
    const uint32_t writes = cursor_visible_writes();
    test::press_record(index, buttons, dx, dy);
    EXPECT_EQ(cursor_counter(), counter) << "press on " << index << " left the cursor unbalanced";
    EXPECT_EQ(cursor_visible_writes(), writes)
        << "press on " << index << " wrote planes with the cursor shown";
    EXPECT_EQ(grcg_mode(), 0) << "press on " << index << " left the charger on";
}

Row ColoursTest::row_colours(int16_t first) {
    Row row{};
    for (int i = 0; i < 16; ++i) {
        row[i] = panel::program_panel[first + i].faceColour;
    }
    return row;
}

Row ColoursTest::row_shown(int16_t first) {
    Row row{};
    for (int i = 0; i < 16; ++i) {
        const Rect r = rect_of(static_cast<int16_t>(first + i));
        // The centre pixel stands for the whole cell, which keeps the border out of the reading.
        row[i] = pixel(r.x + r.w / 2, r.y + r.h / 2);
    }
    return row;
}

std::vector<int> ColoursTest::targets() {
    std::vector<int> on;
    for (int c = 0; c < 16; ++c) {
        if (model::program_settings.options[model::target_colours + c] != 0) on.push_back(c);
    }
    return on;
}

std::vector<int> ColoursTest::palette_cells_on() {
    std::vector<int> on;
    for (int c = 0; c < 16; ++c) {
        if (panel::program_panel[panel::palette_row + c].state & panel::state_on) on.push_back(c);
    }
    return on;
}

std::vector<int> ColoursTest::radio_on() {
    std::vector<int> on;
    for (int c = 0; c < 16; ++c) {
        if (panel::program_panel[panel::colour_radio_row + c].state & panel::state_on) {
            on.push_back(c);
        }
    }
    return on;
}

void ColoursTest::scribble(int16_t index) {
    const Rect r = rect_of(index);
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            set_pixel(x, y, pattern_at(x, y));
        }
    }
}

void ColoursTest::scribble_row(int16_t first) {
    for (int16_t i = 0; i < 16; ++i) {
        scribble(static_cast<int16_t>(first + i));
    }
}

bool ColoursTest::untouched(int16_t index) {
    const Rect r = rect_of(index);
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (pixel(x, y) != pattern_at(x, y)) return false;
        }
    }
    return true;
}

bool ColoursTest::row_untouched(int16_t first) {
    for (int16_t i = 0; i < 16; ++i) {
        if (!untouched(static_cast<int16_t>(first + i))) return false;
    }
    return true;
}

// Takes the record's pixels, draws it again from its present state and compares. The record is
// left freshly drawn, so a scribbled pattern is gone afterwards and untouched() has to be asked
// first.
bool ColoursTest::shows_state(int16_t index) {
    const Rect r = rect_of(index);
    std::vector<int> before;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            before.push_back(pixel(x, y));
        }
    }
    platform::mouse_cursor(0);
    panel::draw_button(index);
    platform::mouse_cursor(1);
    size_t at = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (pixel(x, y) != before[at++]) return false;
        }
    }
    return true;
}

uint8_t* ColoursTest::install_resident_palette(const uint8_t* table) {
    constexpr uint16_t paragraphs = 4;  // the signature, then the table 16 bytes in
    machine::DosMemory& dos = pc98().dos_memory();
    const uint16_t segment = dos.allocate(paragraphs, "PAL98");
    EXPECT_NE(segment, 0);
    uint8_t* data = dos.pointer(segment, 0);
    std::memset(data, 0, paragraphs * 16);
    std::memcpy(data, "pal98 grb", 10);
    std::memcpy(data + 16, table, settings::palette_bytes);
    settings::find_resident_palette();
    EXPECT_EQ(settings::active_palette, data + 16);
    return data + 16;
}

// Entries 0..7 rise by 2 up to 12 and then jump to 15, so entry 7 is full white and entry 0 black.
std::vector<uint8_t> grey_palette() {
    const uint8_t greys[8] = {0, 2, 4, 6, 8, 10, 12, 15};
    const uint8_t others[8][3] = {{15, 0, 0},  {0, 15, 0},  {0, 0, 15}, {15, 15, 0},
                                  {15, 0, 15}, {0, 15, 15}, {8, 0, 15}, {15, 8, 0}};
    std::vector<uint8_t> table;
    for (uint8_t g : greys)
        table.insert(table.end(), {g, g, g});
    for (const auto& c : others)
        table.insert(table.end(), {c[0], c[1], c[2]});
    return table;
}

}  // namespace colourstest
