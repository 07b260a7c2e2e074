#include "fuzz/program_run.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_target.h"
#include "machine/input_script.h"
#include "machine/pc98.h"
#include "picture/screen_geometry.h"
#include "shell/program.h"
#include "shell/start_state.h"

namespace fuzz {

namespace {

// Asks the program to end at the first poll after the script is used up.
struct EndAfterScript : machine::Monitor {
    uint64_t script_polls = 0;
    void refresh() override {
        machine::Machine& m = machine::current();
        // The comparison is strict, so the script's own polls all pass first: with script_polls at
        // 3, the end is requested once the tally reads 4.
        if (m.tally().polls > script_polls) m.request_end(0);
    }
};

// Static because the machine is given its address and goes on using it after boot_machine returns.
EndAfterScript end_after_script;

uint64_t polls_of(const std::string& script) {
    uint64_t polls = 0;
    // An idle event covers as many polls as its count, any other event one: a move, an idle of 5
    // and a key make 7.
    for (const machine::ScriptEvent& e : machine::parse_input_script(script, "fuzz"))
        polls += e.kind == machine::ScriptEvent::Kind::idle ? e.count : 1;
    return polls;
}

}  // namespace

// Made at the first use and removed when the process exits normally (the
// end of a replay or of a long run); an input that breaks a check aborts and
// leaves it, with the files that input wrote.
const std::string& scratch_directory() {
    static const std::string directory = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "smooth98-fuzz-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so pattern then holds the real
        // path.
        if (mkdtemp(pattern.data()) == nullptr) broken(__FILE__, __LINE__, "mkdtemp");
        return pattern;
    }();
    // Registered once, after directory is constructed, so the handler runs before that string is
    // destroyed.
    static const bool removed_at_exit = [] {
        return std::atexit([] {
                   // The error_code overload reports failure without throwing; an exception
                   // leaving an exit handler would terminate the process.
                   std::error_code ignored;
                   std::filesystem::remove_all(directory, ignored);
               }) == 0;
    }();
    (void)removed_at_exit;
    return directory;
}

void write_file(const std::string& path, const uint8_t* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators keep whitespace bytes; a file that cannot be opened gives an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void boot_machine(const std::string& script) {
    machine::power_off();
    machine::Config config;
    config.clock = machine::ClockKind::virtual_clock;
    config.mouse = machine::MouseMode::bits;
    config.echo_console = false;
    config.has_input_script = true;
    config.input_script_text = script;
    machine::boot(config);
    machine::set_exit_handler(machine::throw_program_exit);
    shell::reset_program_state();
    // Set before the monitor is attached, so no refresh compares against the previous script's
    // count.
    end_after_script.script_polls = polls_of(script);
    machine::current().attach_monitor(&end_after_script);
}

int run_program(const std::string& program_path) {
    std::string path = program_path;
    char* argv[] = {path.data(), nullptr};
    try {
        shell::main(1, argv);
    } catch (const machine::ProgramExit& exit) {
        return exit.status;
    }
}

std::vector<uint8_t> shown_planes() {
    machine::Vram& vram = machine::current().vram();
    std::vector<uint8_t> planes;
    for (int p = 0; p < picture::plane_count; ++p)
        planes.insert(planes.end(), vram.window(p), vram.window(p) + picture::plane_bytes);
    return planes;
}

std::vector<uint8_t> window_padding() {
    machine::Vram& vram = machine::current().vram();
    std::vector<uint8_t> padding;
    for (int p = 0; p < picture::plane_count; ++p) {
        // Starts where shown_planes stops in each window, so the two together cover it whole.
        padding.insert(padding.end(), vram.window(p) + picture::plane_bytes,
                       vram.window(p) + machine::plane_window_bytes);
    }
    return padding;
}

void check_session_invariants() {
    machine::Machine& m = machine::current();
    FUZZ_CHECK(m.tally().cursor_visible_writes == 0);
    FUZZ_CHECK(m.mouse().counter() == m.cursor_counter_at_start());
    for (const auto& [mode, polls] : m.tally().grcg_mode_at_polls)
        FUZZ_CHECK(mode == 0);
}

}  // namespace fuzz
