// A fresh software PC-98 for every test: in memory, virtual clock, bits-mode
// mouse driver, no script, and an exit handler that throws ProgramExit so a
// test can run code that ends the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/pc98.h"

namespace test {

class MachineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Powers the current machine off and boots a new in-memory one with
    // `config` (its state_dir is ignored unless set on purpose).
    void reboot(const machine::Config& config);
    machine::Config default_config() const;
    // Reboots with the given input script text (virtual clock).
    void use_script(const std::string& script_text);

    // The 32 KiB window of plane 0..3 (B, R, G, I), read and written directly,
    // bypassing the charger and the write counter.
    uint8_t* plane(int index);
    int pixel(int x, int y);
    void set_pixel(int x, int y, int colour);
    void fill_screen(int colour);
    // Pictures as rows of hex digits, one per pixel ('0'..'9', 'a'..'f';
    // '.' reads as 0 and is what 0 is shown as).
    void put_picture(int x, int y, const std::vector<std::string>& rows);
    std::vector<std::string> get_picture(int x, int y, int width, int height);

    uint8_t grcg_mode();
    // The cursor-visible-write counter and the show/hide counter of the driver.
    uint32_t cursor_visible_writes();
    int cursor_counter();
    // 16 palette registers, G R B.
    const uint8_t* palette_registers();
    // Conventional memory image (segment 0 at index 0).
    uint8_t* dos_memory();
    // Standard error captured since SetUp (the bytes the program wrote, before
    // any locale conversion).
    std::string captured_error();

    // The machine itself, for what the helpers above do not cover.
    machine::Machine& pc98();
    // The next mouse status call answers these registers as they are.
    void force_mouse_answer(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx);

  private:
    std::string earlier_error_;  // what machines before a reboot captured
};

}  // namespace test
