// The entry of smooth98 on the web page: the software PC-98 with its state in
// the browser's storage (the page mounts it at /smooth98 before it starts
// the program), the page's monitor attached, and the system's main. A first
// visit finds no state and starts on the demo picture.
#include <cstdio>
#include <cstring>
#include <string>

#include "demo/demo_picture.h"
#include "machine/machine.h"
#include "machine/pc98.h"
#include "machine/resident_palette.h"
#include "shell/program.h"
#include "web_monitor.h"
#include "web_paths.h"

namespace {

machine::Config page_config() {
    machine::Config config;
    config.state_dir = web::state_directory;
    config.clock = machine::ClockKind::real;
    config.display = machine::Config::Display::window;
    config.display_chosen = true;
    config.program_name = "smooth98";
    // The page shows the messages as UTF-8 text, each with its English line.
    config.shift_jis_console = false;
    config.english_lines = true;
    // The panel draws no characters: the page carries no font.
    config.font_path.clear();
    return config;
}

// A first visit: the demo picture with the built-in colours, and the
// resident palette program holding them, so that a picture opened later
// brings its colours to the program as pc98vm import does on the desktop.
void first_visit(machine::Machine& pc98) {
    picture::Picture demo;
    demo::draw_demo_picture(demo.planes.data());
    machine::StateLock lock(pc98.state(), true);
    for (int plane = 0; plane < machine::plane_count; ++plane) {
        std::memcpy(pc98.vram().window(plane), demo.planes.data() + plane * picture::plane_bytes,
                    picture::plane_bytes);
    }
    pc98.palette().set_default();
    std::string why;
    if (!machine::install_resident_palette(pc98, machine::power_on_palette, why)) {
        std::fprintf(stderr, "smooth98: %s\n", why.c_str());
    }
}

}  // namespace

int main() {
    try {
        machine::Machine& pc98 = machine::boot(page_config());
        if (pc98.state().created(machine::StateRegion::vram)) first_visit(pc98);
        static web::WebMonitor monitor(pc98);
        pc98.attach_monitor(&monitor);
        char self[sizeof web::program_path] = {};
        std::memcpy(self, web::program_path, sizeof self);
        char* words[] = {self, nullptr};
        shell::main(1, words);
    } catch (const machine::MachineError& error) {
        std::fprintf(stderr, "smooth98: %s\n", error.what());
        if (machine::is_booted()) machine::current().finish(1);
        machine::power_off();
        return 1;
    }
}
