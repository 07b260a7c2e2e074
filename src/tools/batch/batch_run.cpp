#include "tools/batch/batch_run.h"

#include <array>
#include <string>
#include <vector>

#include "colours/derive_shades.h"
#include "machine/machine.h"
#include "machine/pc98.h"
#include "model/settings.h"
#include "panel/program_panel.h"
#include "picture/file_access.h"
#include "picture/palette_file.h"
#include "picture/palette_match.h"
#include "picture/picture.h"
#include "platform/dos.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "selection/capture.h"
#include "selection/smoothing_run.h"
#include "settings/palette.h"
#include "settings/settings_file.h"
#include "shell/start_state.h"
#include "shell/work_blocks.h"
#include "workspace/select_area.h"
#include "workspace/work_buffers.h"

namespace batch {

namespace {

using Palette = std::array<uint8_t, settings::palette_bytes>;

[[noreturn]] void file_failure(const std::string& reason) {
    throw Failure(exit_file, reason);
}

// The input, its colours numbered as the --palette-from file's palette
// numbers them when that is given.
PictureFile read_input(const BatchOptions& options, const std::string& path,
                       const PictureFormat& format) {
    PictureFile input;
    std::string error;
    if (!format.read(path, input, error)) file_failure(error);
    if (options.palette_from) {
        if (!format.has_palette) {
            throw Failure(exit_usage,
                          "--palette-from goes only with a picture of colours (PNG, "
                          "MAG, Pi or BMP), not with the frame file " +
                              path);
        }
        std::array<uint8_t, picture::palette_bytes> palette{};
        if (!picture::read_palette_of(*options.palette_from, palette, error)) file_failure(error);
        std::string why;
        if (!picture::renumber_to_palette(input.picture, palette, why))
            file_failure(path + ": " + why + " (" + *options.palette_from + ")");
    }
    return input;
}

Palette read_palette_file(const std::string& path) {
    Palette palette{};
    std::string error;
    if (!picture::read_palette_file(path, palette, error)) file_failure(error);
    return palette;
}

Palette palette_in_use(const BatchOptions& options, const PictureFormat& input_format,
                       const picture::Picture& input) {
    if (options.palette_file) return read_palette_file(*options.palette_file);
    Palette palette{};
    const uint8_t* source =
        input_format.has_palette ? input.palette.data() : settings::default_palette;
    std::copy(source, source + palette.size(), palette.begin());
    return palette;
}

void put_on_screen(const picture::Picture& input) {
    for (int p = 0; p < platform::plane_count; ++p) {
        platform::write_plane_block(platform::plane_at(p), 0,
                                    input.planes.data() + p * picture::plane_bytes,
                                    platform::plane_bytes);
    }
}

// Into the input's picture, which is not needed once it is on the screen.
void take_from_screen(const Palette& palette, picture::Picture& output) {
    for (int p = 0; p < platform::plane_count; ++p) {
        platform::read_plane_block(platform::plane_at(p), 0,
                                   output.planes.data() + p * picture::plane_bytes,
                                   platform::plane_bytes);
    }
    std::copy(palette.begin(), palette.end(), output.palette.begin());
}

void set_option(int index, int value) {
    model::program_settings.options[index] = static_cast<uint8_t>(value);
}

// What run_smoothing reads, from the options given.
void apply_options(const BatchOptions& options) {
    if (options.targets) {
        for (int c = 0; c < 16; ++c)
            set_option(model::target_colours + c, 0);
        for (int c : *options.targets)
            set_option(model::target_colours + c, 1);
    }
    if (options.per_colour) set_option(model::opt_per_colour, 1);
    if (options.weights) {
        for (int i = 0; i < 3; ++i)
            model::program_settings.counters[i + 1] = static_cast<int16_t>((*options.weights)[i]);
    }
    if (options.round) set_option(model::opt_round, *options.round);
    if (options.no_minimum) set_option(model::opt_no_minimum, *options.no_minimum);
    if (options.diagonal) set_option(model::opt_diagonal, *options.diagonal);
    if (options.skip_shade_1) set_option(model::opt_skip_shade_1, 1);
    if (options.skip_shade_2) set_option(model::opt_skip_shade_2, 1);
}

int lowest_target_colour() {
    for (int c = 0; c < 16; ++c) {
        if (model::program_settings.options[model::target_colours + c] != 0) return c;
    }
    return -1;
}

void set_row(uint8_t* row, const std::array<int, 16>& colours) {
    for (int i = 0; i < 16; ++i) {
        row[i] = static_cast<uint8_t>(colours[i]);
    }
}

// The shade rows: derived for --derive-from, or for the lowest target colour
// when nothing else names them; explicit rows last.
void form_shade_rows(const BatchOptions& options, const Palette& palette) {
    int derive_for = -1;
    if (options.derive_from) {
        derive_for = *options.derive_from;
    } else if (!options.settings_file && !options.shade_1 && !options.shade_2) {
        derive_for = lowest_target_colour();
    }
    if (derive_for >= 0) {
        const shades::ShadeRows rows =
            shades::derive_shade_rows(static_cast<uint8_t>(derive_for), palette.data());
        colours::store_shade_rows(rows, model::program_settings);
    }
    if (options.shade_1) set_row(model::program_settings.shade_1, *options.shade_1);
    if (options.shade_2) set_row(model::program_settings.shade_2, *options.shade_2);
}

// The lasso as a user clicks it out, given to the program's own capture
// through a scripted mouse: the left button pressed on the first point, a
// left click on each following one (the mouse moved straight there), a right
// click to close and a left click to confirm.
void select_lasso(const std::vector<Point>& points) {
    std::string clicks;
    for (const Point& p : points)
        clicks += "click left " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    clicks += "click right\nclick left\n";
    machine::current().use_input_script(machine::parse_input_script(clicks, "--lasso"));
    do {
        platform::poll_mouse();
    } while (platform::mouse_state.left == 0);
    selection::capture_selection(1);
}

void select_area(const BatchOptions& options) {
    if (options.lasso) return select_lasso(*options.lasso);
    if (!options.rect) return workspace::select_whole_screen();
    const Rectangle& r = *options.rect;
    workspace::select_rectangle(static_cast<int16_t>(r.x), static_cast<int16_t>(r.y),
                                static_cast<int16_t>(r.width), static_cast<int16_t>(r.height));
}

void write_output(const std::string& path, const PictureFormat& format, const PictureFile& output) {
    std::string error;
    if (!format.write(path, output, error)) file_failure(error);
}

// The program's own settings file, written beside the target and renamed over it.
void save_settings_file(const std::string& path, bool had_settings_file) {
    if (!had_settings_file) {
        model::program_settings.panel_x = 0;
        model::program_settings.panel_y = 0;
        for (int16_t n = 0; n < model::preset_count; ++n)
            model::store_preset(model::program_settings, n);
    }
    if (!settings::write_settings_file(path.c_str())) file_failure(platform::last_file_error());
}

}  // namespace

void smooth_file(const BatchOptions& options, const std::string& input, const std::string& output,
                 const PictureFormat& output_format) {
    const PictureFormat& input_format = format_of_input(input);
    PictureFile file = read_input(options, input, input_format);
    const Palette palette = palette_in_use(options, input_format, file.picture);

    shell::reset_program_state();
    machine::boot(machine::Config{});
    settings::active_palette = palette.data();
    // A batch run has no undo: without its blocks the run saves no copy.
    shell::allocate_main_blocks();
    put_on_screen(file.picture);

    if (options.settings_file) {
        if (!settings::read_settings_file(options.settings_file->c_str())) {
            file_failure(platform::last_file_error());
        }
    } else {
        model::install_first_run(model::program_settings);
    }
    apply_options(options);
    form_shade_rows(options, palette);

    select_area(options);
    for (int n = 0; n < options.repeat; ++n)
        selection::run_smoothing();

    take_from_screen(palette, file.picture);
    // The machine's memory goes back before the writing, whose compressor
    // then takes the pages the work blocks had instead of fresh ones.
    machine::power_off();
    file.two_hundred_lines = options.two_hundred_lines;
    write_output(output, output_format, file);
    if (options.save_settings_file) {
        save_settings_file(*options.save_settings_file, options.settings_file.has_value());
    }
}

void run_batch(const BatchOptions& options) {
    // The settings are written after the picture: a settings file that
    // cannot be written is found before anything is.
    std::string error;
    if (options.save_settings_file && !picture::can_replace(*options.save_settings_file, error)) {
        file_failure(error);
    }
    smooth_file(options, options.input, options.output, format_of_output(options.output));
}

}  // namespace batch
