// The settings file of any bytes and any length, read as the program reads
// it at start (the shade rows, options, weights and presets taken as stored),
// then one show of the panel with whatever it holds, a run on a small picture
// away from the panel, and the file written back: showing and hiding the
// panel leaves the picture byte for byte, the run changes it only inside the
// selection's box, nothing past the planes is written, the cursor and the
// charger are as they were, and the file written is 339 bytes that read back
// as the state that writes them again.
#include <cstring>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/program_run.h"
#include "machine/pc98.h"
#include "model/settings_layout.h"
#include "panel/display.h"
#include "panel/program_panel.h"
#include "panel/sync_buttons.h"
#include "picture/screen_geometry.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "selection/smoothing_run.h"
#include "settings/settings.h"
#include "shell/actions.h"
#include "shell/work_blocks.h"
#include "workspace/select_area.h"
#include "workspace/work_buffers.h"

namespace {

constexpr size_t settings_bytes = model::settings_file_bytes;
constexpr uint16_t save_under_plane_bytes = picture::plane_bytes / picture::plane_count;

// Start-up as main does it, up to the settings and the buttons they set.
void start_program(const std::string& program) {
    shell::install_program_actions();
    platform::mouse_present();
    platform::init_graphics();
    shell::allocate_main_blocks();
    shell::allocate_undo_blocks();
    uint8_t* base = workspace::shade_block;
    panel::set_save_under(panel::save_under_given, base, base + save_under_plane_bytes,
                          base + 2 * save_under_plane_bytes, base + 3 * save_under_plane_bytes);
    settings::load_settings(program.c_str());
    panel::sync_buttons(panel::program_panel, panel::sync_from_options);
}

// Below the panel when it sits high, above it otherwise.
fuzz::Box selection_box() {
    const int top = panel::program_panel[0].y < 158 ? 300 : 20;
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
    start_program(program);
    const fuzz::Box box = selection_box();
    paint_picture(box);
    const std::vector<uint8_t> before = fuzz::shown_planes();
    const std::vector<uint8_t> padding = fuzz::window_padding();
    const int cursor = m.mouse().counter();

    const panel::Button& frame = panel::program_panel[0];
    panel::show_panel(frame.x, frame.y, panel::program_panel);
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
    settings::save_settings();
    shell::free_buffers();
    shell::free_undo_blocks();
    const std::vector<uint8_t> written = fuzz::read_file(settings);
    FUZZ_CHECK(written.size() == settings_bytes);
    // Read back, the file gives the state that writes it again byte for byte.
    const std::string again = fuzz::scratch_directory() + "/again.prm";
    FUZZ_CHECK(settings::read_settings_file(settings.c_str()));
    FUZZ_CHECK(settings::write_settings_file(again.c_str()));
    FUZZ_CHECK(fuzz::read_file(again) == written);
    return 0;
}
