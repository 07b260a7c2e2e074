// The graphics display controller as the system sees it: the status port
// (bit 5 = vertical retrace, from the Clock), the mode port 6Ah, the command
// port A2h and the CRT BIOS call that sets the display area. The display shows
// the graphics plane once the command "display on" has been given.
#pragma once

#include <cstdint>

#include "machine/clock.h"

namespace machine {

class Gdc {
  public:
    static constexpr uint8_t status_vsync = 0x20;
    static constexpr uint8_t command_display_on = 0x0d;
    static constexpr uint8_t command_display_off = 0x0c;
    static constexpr uint8_t mode_16_colours = 0x01;
    static constexpr uint8_t mode_8_colours = 0x00;
    static constexpr uint8_t crt_bios_set_display_area = 0x42;

    explicit Gdc(ClockKind clock) : clock_(clock) {}

    // A read of port 60h. Sets retrace_edge() when this read is the first of
    // a retrace.
    uint8_t read_status();
    bool retrace_edge() const { return retrace_edge_; }

    void write_mode(uint8_t value);
    void write_command(uint8_t value);
    // Interrupt 18h: AH = function, CH = its argument.
    void crt_bios(uint8_t ah, uint8_t ch);

    bool display_on() const { return display_on_; }
    bool sixteen_colours() const { return sixteen_colours_; }
    bool crt_bios_called() const { return crt_bios_called_; }
    uint8_t display_area() const { return display_area_; }
    uint8_t last_command() const { return last_command_; }
    const Clock& clock() const { return clock_; }

  private:
    Clock clock_;
    bool in_retrace_ = false;
    bool retrace_edge_ = false;
    bool display_on_ = false;
    bool sixteen_colours_ = false;
    bool crt_bios_called_ = false;
    uint8_t display_area_ = 0;
    uint8_t last_command_ = 0;
};

}  // namespace machine
