/*
 * Runs the program's main inside the test process: a temporary exit handler copies the machine's
 * state, then throws to unwind out of main, and the catch turns that into an ordinary return.
 */
#include "shell/shell_fixture.h"

#include "machine/machine.h"
#include "machine/pc98.h"
#include "shell/program.h"
#include "shell/start_state.h"

namespace shelltest {

void reset_modules() {
    shell::reset_program_state();
}

void ShellTest::SetUp() {
    settingstest::SettingsTest::SetUp();
    reset_modules();
}

ExitState ShellTest::run_main(const std::vector<std::string>& arguments) {
    ExitState state;
    machine::set_exit_handler([&state](int status) {
        machine::Machine& m = machine::current();
        state.status = status;
        state.console = m.console_log();
        // Appends 32000 bytes a plane, so plane p starts at p * 32000 and the whole picture is
        // 128000 bytes.
        for (int p = 0; p < 4; ++p) {
            const uint8_t* window = m.vram().window(p);
            state.planes.insert(state.planes.end(), window, window + 32000);
        }
        state.display_on = m.gdc().display_on();
        state.crt_bios_called = m.gdc().crt_bios_called();
        state.far_bytes_in_use = m.far_heap().used_bytes();
        state.far_blocks_in_use = m.far_heap().block_count();
        machine::throw_program_exit(status);
    });
    // argv points into these strings, so the list must be complete before any pointer is taken;
    // {"x"} gives a count of 2 and a null at argv[2].
    std::vector<std::string> words = {program_path()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // If main returned without reaching the handler, status would stay -1.
    try {
        shell::main(static_cast<int16_t>(words.size()), argv.data());
    } catch (const machine::ProgramExit&) {
    }
    // The handler refers to the local state, so it must be replaced before this function returns.
    machine::set_exit_handler(machine::throw_program_exit);
    return state;
}

}  // namespace shelltest
