/*
 * Turns port writes into display flags and clock samples into a status byte with retrace edge.
 */
#include "machine/gdc.h"

namespace machine {

uint8_t Gdc::read_status() {
    bool retrace = clock_.read_retrace();
    // For samples 0, 1, 1, 0, 1 the edge is set on the second and fifth reads.
    retrace_edge_ = retrace && !in_retrace_;
    in_retrace_ = retrace;
    return retrace ? status_vsync : 0;
}

void Gdc::write_mode(uint8_t value) {
    if (value == mode_16_colours) sixteen_colours_ = true;
    if (value == mode_8_colours) sixteen_colours_ = false;
}

void Gdc::write_command(uint8_t value) {
    last_command_ = value;
    if (value == command_display_on) display_on_ = true;
    if (value == command_display_off) display_on_ = false;
}

void Gdc::crt_bios(uint8_t ah, uint8_t ch) {
    if (ah != crt_bios_set_display_area) return;
    crt_bios_called_ = true;
    display_area_ = ch;
}

}  // namespace machine
