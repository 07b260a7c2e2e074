// The settings file of any bytes and any length, and a start of the program
// on it: the panel shown with whatever the file holds, a rectangle or a lasso
// (as the file's lasso option says) selected on a small picture away from the
// panel and smoothed, and the end. The program ends with status 0, no plane
// is written while the cursor shows, the picture changes only inside the
// selection's box (the panel leaves no trace), nothing past the planes is
// written, and the settings file written is 339 bytes that read back as the
// same state.
#include <cstring>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/program_run.h"
#include "machine/pc98.h"
#include "machine/picture/screen_geometry.h"
#include "settings/settings.h"

namespace {

constexpr size_t settings_bytes = shell::settings_file_bytes;
constexpr int panel_width = 308;
constexpr int panel_height = 84;

int16_t word_of(const uint8_t* data, size_t size, size_t at) {
    const int low = at < size ? data[at] : 0;
    const int high = at + 1 < size ? data[at + 1] : 0;
    return static_cast<int16_t>(low | high << 8);
}

// Where the program puts the panel: the stored position, or 0, 0 for one
// that would put it off the screen.
int panel_row(const uint8_t* data, size_t size) {
    const int16_t x = word_of(data, size, 0);
    const int16_t y = word_of(data, size, 2);
    const bool inside = x >= 0 && x <= picture::width - panel_width && y >= 0 &&
                        y <= picture::height - panel_height;
    return inside ? y : 0;
}

// Below the panel when it sits high, above it otherwise.
fuzz::Box selection_box(const uint8_t* data, size_t size) {
    const int top = panel_row(data, size) < 158 ? 300 : 20;
    return {100, top, 164, top + 40};
}

std::string session_script(const fuzz::Box& box, bool lasso) {
    const std::string left = std::to_string(box.left), top = std::to_string(box.top);
    const std::string right = std::to_string(box.right - 1);
    const std::string bottom = std::to_string(box.bottom - 1);
    const std::string start = "click left " + left + " " + top + "\n";
    if (!lasso) return start + "move " + right + " " + bottom + "\nclick left\nidle 2\n";
    return start + "move " + right + " " + top + "\nclick left\nmove " + right + " " + bottom +
           "\nclick left\nmove " + left + " " + bottom +
           "\nclick left\nclick right\nclick left\nidle 2\n";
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
    defaults[4 + 8] = defaults[4 + 9] = defaults[4 + 26] = 1;
    defaults[31 + 2] = 3;
    defaults[31 + 4] = 2;
    defaults[31 + 6] = 4;
    for (int i = 0; i < 16; ++i) {
        defaults[39 + i] = static_cast<uint8_t>(i);
        defaults[55 + i] = static_cast<uint8_t>(i);
    }
    inputs.push_back(defaults);
    // Colour 15 the target, grey shades: the run paints the staircase's steps.
    Input target_15 = defaults;
    target_15[4 + 10 + 15] = 1;
    for (int i = 0; i < 16; ++i) {
        target_15[39 + i] = 7;
        target_15[55 + i] = 8;
    }
    inputs.push_back(target_15);
    target_15[4 + 1] = 1;  // by lasso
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
    const fuzz::Box box = selection_box(data, size);
    const bool lasso = size > 5 && data[5] != 0;
    fuzz::boot_machine(session_script(box, lasso));
    paint_picture(box);
    const std::vector<uint8_t> before = fuzz::shown_planes();
    const std::vector<uint8_t> padding = fuzz::window_padding();

    FUZZ_CHECK(fuzz::run_program(program) == 0);

    fuzz::check_session_invariants();
    FUZZ_CHECK(fuzz::same_outside(before, fuzz::shown_planes(), box));
    FUZZ_CHECK(fuzz::window_padding() == padding);
    const std::vector<uint8_t> written = fuzz::read_file(settings);
    FUZZ_CHECK(written.size() == settings_bytes);
    // Read back, the file gives the state that writes it again byte for byte.
    const std::string again = fuzz::scratch_directory() + "/again.prm";
    FUZZ_CHECK(shell::read_settings_file(settings.c_str()));
    FUZZ_CHECK(shell::write_settings_file(again.c_str()));
    FUZZ_CHECK(fuzz::read_file(again) == written);
    return 0;
}
