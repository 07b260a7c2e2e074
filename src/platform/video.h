// Graphics hardware of the PC-98 as the system uses it: the four bit planes,
// the graphic charger, the display status and the character generator.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace platform {

// I/O ports.
constexpr uint16_t port_gdc_status = 0x60;     // in: bit 5 = vertical retrace
constexpr uint16_t port_display_mode = 0x6a;   // out: 01h = 16-colour mode
constexpr uint16_t port_grcg_mode = 0x7c;      // out: charger mode register
constexpr uint16_t port_grcg_tile = 0x7e;      // out: tile register, B R G I in turn
constexpr uint16_t port_cg_code_low = 0xa1;    // out: second JIS byte (or 00h)
constexpr uint16_t port_gdc_command = 0xa2;    // out: graphics display controller command
constexpr uint16_t port_cg_code_high = 0xa3;   // out: first JIS byte - 20h (or the ANK code)
constexpr uint16_t port_palette_index = 0xa8;  // out: the colour whose levels follow
constexpr uint16_t port_palette_green = 0xaa;  // out: its green level 0..15
constexpr uint16_t port_palette_red = 0xac;    // out: red
constexpr uint16_t port_palette_blue = 0xae;   // out: blue

constexpr uint8_t status_vsync = 0x20;
constexpr uint8_t grcg_mode_off = 0x00;
constexpr uint8_t grcg_mode_compare = 0x80;  // compare-read
constexpr uint8_t grcg_mode_rmw = 0xc0;      // read-modify-write
constexpr uint8_t display_mode_16_colours = 0x01;
constexpr uint8_t gdc_command_display_on = 0x0d;

// Planes in the order B, R, G, I, at segments A800h, B000h, B800h, E000h.
// The shown plane_bytes of each window hold the picture (platform/screen.h).
enum class Plane : uint8_t { b = 0, r = 1, g = 2, i = 3 };
constexpr uint16_t plane_window_bytes = 32768;
constexpr uint16_t plane_segments[plane_count] = {0xa800, 0xb000, 0xb800, 0xe000};
constexpr uint16_t cg_window_segment = 0xa400;
constexpr uint16_t cg_glyph_bytes = 32;

inline Plane plane_at(int index) {
    return static_cast<Plane>(index);
}

uint8_t in_port(uint16_t port);
void out_port(uint16_t port, uint8_t value);

// Byte access to a plane window (offsets 0..32767). While the charger is on,
// every access to plane B's segment goes through it, as on the hardware.
uint8_t read_plane(Plane plane, uint16_t offset);
void write_plane(Plane plane, uint16_t offset, uint8_t value);
// Block forms of the same accesses, byte by byte in ascending offset order.
void read_plane_block(Plane plane, uint16_t offset, uint8_t* dest, uint16_t count);
void write_plane_block(Plane plane, uint16_t offset, const uint8_t* src, uint16_t count);

// The character-generator window at A400h:0000 (32 bytes of the selected glyph).
uint8_t read_cg_window(uint16_t offset);

// CRT BIOS 18h/42h with CH = C0h, port 6Ah <- 01h, port A2h <- 0Dh.
void init_graphics();
// Charger in read-modify-write mode with the tiles of colour c (low four bits).
void grcg_set(uint8_t c);
// Charger in compare-read mode for colour c.
void grcg_compare(uint8_t c);
void grcg_off();
// n times: wait while the retrace bit is 1, then while it is 0. n <= 0 returns at once.
void wait_vsync(int16_t n);
bool in_vertical_retrace();

// The 16 palette registers, 48 bytes G R B (levels 0..15, colour 0 first).
constexpr int palette_register_bytes = 48;
// Through ports A8h..AEh, colour by colour.
void set_palette(const uint8_t* grb);
// The registers as they are. A PC-98's cannot be read; the hosted machine
// lets them be, so that the undo of a picture a host request loaded can put
// back the colours it replaced.
void get_palette(uint8_t* grb);

// The program's temporary marks: the panel, a drag outline, rubber lines and
// boxes, a selection shown inverted. open_marks comes before the first one is
// drawn and close_marks after the last one is taken off; meanwhile the
// machine keeps the picture without them, which is what an end of the
// program at any instant leaves. The calls nest and balance.
void open_marks();
void close_marks();

// A host feature of the software PC-98 (the planes do not change): where
// the panel and its colour cells are on the screen, so that the monitor can
// show the panel's chrome in the built-in colours and the cells in the
// picture's. Given each time the panel is shown or moved; cleared when it is
// hidden.
struct ScreenBox {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
};
void set_display_hint(const ScreenBox& panel, const ScreenBox* colour_cells, int16_t cell_count);
void clear_display_hint();

// Character-generator selection.
void cg_select_double(uint8_t jis_first, uint8_t jis_second);
void cg_select_single(uint8_t code);
// Copies the 32 bytes of the selected glyph.
void cg_read_glyph(uint8_t* dest);

}  // namespace platform
