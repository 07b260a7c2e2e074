/*
 * Boots a machine for each test and passes the test's reads and writes on to whichever machine is
 * current at the time of the call. SetUp() and use_script() both boot through reboot(), which
 * keeps the old machine's console text so that captured_error() can put it before the present
 * one's. Pointers got from the helpers should be fetched again after a reboot, as they were asked
 * of the machine before it.
 */
#include "support/machine_fixture.h"

#include <cstring>
#include <stdexcept>

#include "platform/start_state.h"

namespace test {

namespace {

// Upper case is taken too, but digit_of() gives lower case back, so a picture put with 'A' is got
// as 'a'. Other characters throw, so a mistyped picture ends the test.
int hex_digit(char c) {
    if (c == '.') return 0;
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument(std::string("not a colour digit: ") + c);
}

// The colour must be 0 to 15, as it indexes the digits directly.
char digit_of(int colour) {
    return colour == 0 ? '.' : "0123456789abcdef"[colour];
}

}  // namespace

void MachineTest::SetUp() {
    earlier_error_.clear();
    machine::set_exit_handler(machine::throw_program_exit);
    reboot(default_config());
}

void MachineTest::TearDown() {
    machine::power_off();
    machine::set_exit_handler(nullptr);
    platform::reset_platform_state();
}

machine::Config MachineTest::default_config() const {
    machine::Config config;
    config.clock = machine::ClockKind::virtual_clock;
    config.mouse = machine::MouseMode::bits;
    config.echo_console = false;
    return config;
}

void MachineTest::reboot(const machine::Config& config) {
    // Taken before the power goes off, while the old machine can still be asked. In a first
    // SetUp() there may be no machine, and current() is then not called.
    if (machine::is_booted()) earlier_error_ += machine::current().console_log();
    machine::power_off();
    machine::boot(config);
    platform::reset_platform_state();
}

void MachineTest::use_script(const std::string& script_text) {
    machine::Config config = default_config();
    config.has_input_script = true;
    config.input_script_text = script_text;
    reboot(config);
}

machine::Machine& MachineTest::pc98() {
    return machine::current();
}

uint8_t* MachineTest::plane(int index) {
    return pc98().vram().window(index);
}

int MachineTest::pixel(int x, int y) {
    return pc98().vram().pixel(x, y);
}

void MachineTest::set_pixel(int x, int y, int colour) {
    pc98().vram().set_pixel(x, y, colour);
}

void MachineTest::fill_screen(int colour) {
    for (int p = 0; p < machine::plane_count; ++p) {
        // Bit p of the colour decides the whole of plane p: colour 5 sets planes 0 and 2 to 0xff
        // and clears 1 and 3.
        std::memset(plane(p), (colour >> p) & 1 ? 0xff : 0x00, machine::plane_shown_bytes);
    }
}

void MachineTest::put_picture(int x, int y, const std::vector<std::string>& rows) {
    // Rows may differ in length; pixels past the end of a short one keep their colour.
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column) {
            set_pixel(x + static_cast<int>(column), y + static_cast<int>(row),
                      hex_digit(rows[row][column]));
        }
    }
}

std::vector<std::string> MachineTest::get_picture(int x, int y, int width, int height) {
    std::vector<std::string> rows;
    for (int row = 0; row < height; ++row) {
        std::string text;
        for (int column = 0; column < width; ++column)
            text += digit_of(pixel(x + column, y + row));
        rows.push_back(text);
    }
    return rows;
}

uint8_t MachineTest::grcg_mode() {
    return pc98().grcg().mode();
}

uint32_t MachineTest::cursor_visible_writes() {
    return static_cast<uint32_t>(pc98().tally().cursor_visible_writes);
}

int MachineTest::cursor_counter() {
    return pc98().mouse().counter();
}

const uint8_t* MachineTest::palette_registers() {
    return pc98().palette().bytes();
}

uint8_t* MachineTest::dos_memory() {
    return pc98().dos_memory().bytes();
}

std::string MachineTest::captured_error() {
    return earlier_error_ + pc98().console_log();
}

void MachineTest::force_mouse_answer(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    pc98().mouse().force_answer({ax, bx, cx, dx});
}

}  // namespace test
