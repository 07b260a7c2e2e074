// The graphics operations on the machine's ports and plane segments.
#include "platform/video.h"

#include <cstring>

#include "machine/pc98.h"

namespace platform {

namespace {

machine::Machine& pc98() {
    return machine::current();
}

constexpr uint8_t crt_bios_display_area = 0x42;
constexpr uint8_t display_area_whole_colour = 0xc0;

// The tile register takes the planes' tiles in turn, B first, so all four must be written,
// including the zero ones. Colour 5 (0101b) sends FFh, 00h, FFh, 00h.
void load_tiles(uint8_t c) {
    for (int plane = 0; plane < plane_count; ++plane) {
        out_port(port_grcg_tile, (c >> plane) & 1 ? 0xff : 0x00);
    }
}

}  // namespace

uint8_t in_port(uint16_t port) {
    return pc98().in_port(port);
}
void out_port(uint16_t port, uint8_t value) {
    pc98().out_port(port, value);
}

// The enum value indexes plane_segments, so the two must keep the same order: Plane::g is 2 and
// reaches B800h.
uint8_t read_plane(Plane plane, uint16_t offset) {
    return pc98().read_memory(plane_segments[static_cast<int>(plane)], offset);
}

void write_plane(Plane plane, uint16_t offset, uint8_t value) {
    pc98().write_memory(plane_segments[static_cast<int>(plane)], offset, value);
}

void read_plane_block(Plane plane, uint16_t offset, uint8_t* dest, uint16_t count) {
    pc98().read_memory_block(plane_segments[static_cast<int>(plane)], offset, dest, count);
}

void write_plane_block(Plane plane, uint16_t offset, const uint8_t* src, uint16_t count) {
    pc98().write_memory_block(plane_segments[static_cast<int>(plane)], offset, src, count);
}

uint8_t read_cg_window(uint16_t offset) {
    return pc98().read_memory(cg_window_segment, offset);
}

void open_marks() {
    pc98().open_marks();
}

void close_marks() {
    pc98().close_marks();
}

void set_display_hint(const ScreenBox& panel, const ScreenBox* colour_cells, int16_t cell_count) {
    auto box = [](const ScreenBox& b) { return machine::HintBox{b.x, b.y, b.width, b.height}; };
    machine::DisplayHint hint;
    hint.panel_shown = true;
    hint.panel = box(panel);
    for (int16_t i = 0; i < cell_count; ++i)
        hint.colour_cells.push_back(box(colour_cells[i]));
    pc98().set_display_hint(hint);
}

void clear_display_hint() {
    pc98().set_display_hint({});
}

void init_graphics() {
    pc98().crt_bios(crt_bios_display_area, display_area_whole_colour);
    out_port(port_display_mode, display_mode_16_colours);
    out_port(port_gdc_command, gdc_command_display_on);
}

// The mode is written before the tiles because a write to the mode register restarts the tile
// sequence at plane B.
void grcg_set(uint8_t c) {
    out_port(port_grcg_mode, grcg_mode_rmw);
    load_tiles(c);
}

// A read of plane B's segment then gives a 1 bit for each pixel whose four planes match c.
void grcg_compare(uint8_t c) {
    out_port(port_grcg_mode, grcg_mode_compare);
    load_tiles(c);
}

void grcg_off() {
    out_port(port_grcg_mode, grcg_mode_off);
}

void wait_vsync(int16_t n) {
    for (int16_t i = 0; i < n; ++i) {
        // A retrace already under way is waited out first, so each pass ends at the start of a new
        // one. Without this loop, all n passes could finish inside a single retrace.
        while (in_port(port_gdc_status) & status_vsync) {
        }
        while (!(in_port(port_gdc_status) & status_vsync)) {
        }
    }
}

bool in_vertical_retrace() {
    return (in_port(port_gdc_status) & status_vsync) != 0;
}

void set_palette(const uint8_t* grb) {
    for (int colour = 0; colour < palette_register_bytes / 3; ++colour) {
        out_port(port_palette_index, static_cast<uint8_t>(colour));
        out_port(port_palette_green, grb[colour * 3]);
        out_port(port_palette_red, grb[colour * 3 + 1]);
        out_port(port_palette_blue, grb[colour * 3 + 2]);
    }
}

void get_palette(uint8_t* grb) {
    std::memcpy(grb, pc98().palette().bytes(), palette_register_bytes);
}

// Takes a JIS code, not Shift-JIS: 3021h sends 21h to the low port and 10h to the high port.
void cg_select_double(uint8_t jis_first, uint8_t jis_second) {
    out_port(port_cg_code_low, jis_second);
    out_port(port_cg_code_high, static_cast<uint8_t>(jis_first - 0x20));
}

// The single-byte code goes to the high port, with 00h where a second JIS byte would be: 41h sends
// 00h, then 41h.
void cg_select_single(uint8_t code) {
    out_port(port_cg_code_low, 0x00);
    out_port(port_cg_code_high, code);
}

// Reads whichever glyph was selected last, so a cg_select call must come first; dest needs room
// for cg_glyph_bytes.
void cg_read_glyph(uint8_t* dest) {
    for (uint16_t i = 0; i < cg_glyph_bytes; ++i)
        dest[i] = read_cg_window(i);
}

}  // namespace platform
