// The I/O ports of the machine, by the device that answers them.
#pragma once

#include <cstdint>

namespace machine {

constexpr uint16_t port_gdc_status = 0x60;    // in: bit 5 vertical retrace
constexpr uint16_t port_display_mode = 0x6a;  // out: 01h 16 colours
constexpr uint16_t port_grcg_mode = 0x7c;     // out: charger mode
constexpr uint16_t port_grcg_tile = 0x7e;     // out: tile registers B R G I in turn
constexpr uint16_t port_cg_code_low = 0xa1;   // out: second JIS byte, or 00h
constexpr uint16_t port_gdc_command = 0xa2;   // out: display controller command
constexpr uint16_t port_cg_code_high = 0xa3;  // out: first JIS byte - 20h, or the code
constexpr uint16_t port_palette_index = 0xa8;
constexpr uint16_t port_palette_green = 0xaa;
constexpr uint16_t port_palette_red = 0xac;
constexpr uint16_t port_palette_blue = 0xae;

// Memory above conventional memory, by linear address.
constexpr uint32_t cg_window_address = 0xa4000;
constexpr uint32_t cg_window_size = 0x1000;
constexpr uint32_t plane_addresses[4] = {0xa8000, 0xb0000, 0xb8000, 0xe0000};

}  // namespace machine
