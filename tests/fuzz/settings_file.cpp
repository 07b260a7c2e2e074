// The settings file of any bytes and any length beside the program, read by
// the program's own start-up (shell::start_program: the shade rows, options,
// weights and presets taken as stored),
// then one show of the panel with whatever it holds, a run on a small picture
// away from the panel, and the file written back: showing and hiding the
// panel leaves the picture byte for byte, the run changes it only inside the
// selection's box, nothing past the planes is written, the cursor and the
// charger are as they were, and the file the program's own end writes is 339
// bytes that read back as the state that writes them again.
#include <cstring>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/program_run.h"
#include "machine/pc98.h"
#include "model/settings_layout.h"
#include "panel/display.h"
#include "panel/program_panel.h"
#include "platform/mouse.h"
#include "selection/smoothing_run.h"
#include "settings/settings_file.h"
#include "shell/program.h"
#include "workspace/select_area.h"

namespace {

constexpr size_t settings_bytes = model::settings_file_bytes;

// Below the panel when it sits high, above it otherwise.
fuzz::Box selection_box() {
    const int top = model::program_settings.panel_y < 158 ? 300 : 20;
    return {100, top, 164, top + 40};
}

// A staircase of white on black with a few colours in its steps.
void paint_picture(const fuzz::Box& box) {
    machine::Vram& vram = machine::current().vram();
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const int step = (x - box.left) / 8;
            vram.set_pixel(x, y, (y - box.top) / 5 > step ? 15 : (step + y) % 3 == 0 ? 4 : 0);
        }
    }
}

}  // namespace

namespace fuzz {

std::vector<Input> seeds() {
    std::vector<Input> inputs;
    Input defaults(settings_bytes, 0);
    // Panel at 0, 0, the first run's options, weights 3, 2, 4, shade rows i.
    for (int option : {model::opt_round, model::opt_no_minimum, model::opt_diagonal})
        defaults[model::options_at + option] = 1;
    defaults[model::counters_at + 2] = 3;
    defaults[model::counters_at + 4] = 2;
    defaults[model::counters_at + 6] = 4;
    for (int i = 0; i < 16; ++i) {
        defaults[model::shade_1_at + i] = static_cast<uint8_t>(i);
        defaults[model::shade_2_at + i] = static_cast<uint8_t>(i);
    }
    inputs.push_back(defaults);
    // Colour 15 the target, grey shades: the run paints the staircase's steps.
    Input target_15 = defaults;
    target_15[model::options_at + model::target_colours + 15] = 1;
    for (int i = 0; i < 16; ++i) {
        target_15[model::shade_1_at + i] = 7;
        target_15[model::shade_2_at + i] = 8;
    }
    inputs.push_back(target_15);
    target_15[model::options_at + model::opt_lasso] = 1;
    inputs.push_back(target_15);
    inputs.push_back(Input(settings_bytes, 0xff));
    inputs.push_back(Input(settings_bytes, 0x80));
    inputs.push_back(Input(defaults.begin(), defaults.begin() + 40));
    Input long_file = defaults;
    long_file.resize(600, 0x5a);
    inputs.push_back(long_file);
    inputs.push_back({});
    return inputs;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string program = fuzz::scratch_directory() + "/smooth98";
    const std::string settings = program + "prm";
    fuzz::write_file(settings, data, size);
    fuzz::boot_machine("");
    machine::Machine& m = machine::current();
    std::string program_word = program;
    char* argv[] = {program_word.data(), nullptr};
    shell::start_program(1, argv);
    const fuzz::Box box = selection_box();
    paint_picture(box);
    const std::vector<uint8_t> before = fuzz::shown_planes();
    const std::vector<uint8_t> padding = fuzz::window_padding();
    const int cursor = m.mouse().counter();

    panel::show_panel(model::program_settings.panel_x, model::program_settings.panel_y,
                      panel::program_panel);
    platform::mouse_cursor(1);
    panel::hide_panel();
    FUZZ_CHECK(fuzz::shown_planes() == before);
    workspace::select_rectangle(static_cast<int16_t>(box.left), static_cast<int16_t>(box.top),
                                static_cast<int16_t>(box.right - box.left),
                                static_cast<int16_t>(box.bottom - box.top));
    selection::run_smoothing();
    platform::mouse_cursor(0);

    FUZZ_CHECK(fuzz::same_outside(before, fuzz::shown_planes(), box));
    FUZZ_CHECK(fuzz::window_padding() == padding);
    FUZZ_CHECK(m.mouse().counter() == cursor);
    FUZZ_CHECK(m.grcg().mode() == 0);
    FUZZ_CHECK(m.tally().cursor_visible_writes == 0);
    shell::end_program();
    const std::vector<uint8_t> written = fuzz::read_file(settings);
    FUZZ_CHECK(written.size() == settings_bytes);
    // Read back, the file gives the state that writes it again byte for byte.
    const std::string again = fuzz::scratch_directory() + "/again.prm";
    FUZZ_CHECK(settings::read_settings_file(settings.c_str()));
    FUZZ_CHECK(settings::write_settings_file(again.c_str()));
    FUZZ_CHECK(fuzz::read_file(again) == written);
    return 0;
}
