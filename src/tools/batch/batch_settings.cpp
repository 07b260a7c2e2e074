#include "tools/batch/batch_settings.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "model/engine_options.h"
#include "model/settings_layout.h"
#include "model/settings_read.h"
#include "model/shade_rows_store.h"
#include "picture/file_access.h"
#include "shades/shade_rows.h"

namespace batch {

namespace {

[[noreturn]] void file_failure(const std::string& reason) {
    throw Failure(exit_file, reason);
}

// A short file fills the settings as far as its bytes reach.
model::Settings read_settings_file(const std::string& path) {
    std::string error;
    std::FILE* file = picture::open_for_reading(path, error);
    if (file == nullptr) file_failure(error);
    model::SettingsBytes stored{};
    const size_t count = std::fread(stored.data(), 1, stored.size(), file);
    std::fclose(file);
    return model::settings_over(model::Settings{}, stored.data(), count);
}

void apply_options(const BatchOptions& options, model::Settings& s) {
    auto set_option = [&](int index, int value) { s.options[index] = static_cast<uint8_t>(value); };
    if (options.targets) {
        for (int c = 0; c < 16; ++c)
            set_option(model::target_colours + c, 0);
        for (int c : *options.targets)
            set_option(model::target_colours + c, 1);
    }
    if (options.per_colour) set_option(model::opt_per_colour, 1);
    if (options.weights) {
        for (int i = 0; i < 3; ++i)
            s.counters[i + 1] = static_cast<int16_t>((*options.weights)[i]);
    }
    if (options.round) set_option(model::opt_round, *options.round);
    if (options.no_minimum) set_option(model::opt_no_minimum, *options.no_minimum);
    if (options.diagonal) set_option(model::opt_diagonal, *options.diagonal);
    if (options.skip_shade_1) set_option(model::opt_skip_shade_1, 1);
    if (options.skip_shade_2) set_option(model::opt_skip_shade_2, 1);
}

int lowest_target_colour(const model::Settings& s) {
    for (int c = 0; c < 16; ++c) {
        if (s.options[model::target_colours + c] != 0) return c;
    }
    return -1;
}

// The shade rows: derived for --derive-from, or for the lowest target colour
// when nothing else names them; explicit rows last.
void form_shade_rows(const BatchOptions& options, const uint8_t* palette, ShadeRowsMemo* memo,
                     model::Settings& s) {
    int derive_for = -1;
    if (options.derive_from) {
        derive_for = *options.derive_from;
    } else if (!options.settings_file && !options.shade_1 && !options.shade_2) {
        derive_for = lowest_target_colour(s);
    }
    if (derive_for >= 0) {
        const auto colour = static_cast<uint8_t>(derive_for);
        model::store_shade_rows(
            memo ? memo->rows(colour, palette) : shades::derive_shade_rows(colour, palette), s);
    }
    if (options.shade_1) std::copy(options.shade_1->begin(), options.shade_1->end(), s.shade_1);
    if (options.shade_2) std::copy(options.shade_2->begin(), options.shade_2->end(), s.shade_2);
}

}  // namespace

const shades::ShadeRows& ShadeRowsMemo::rows(uint8_t colour, const uint8_t* palette) {
    if (!held_ || colour != colour_ || !std::equal(palette_.begin(), palette_.end(), palette)) {
        rows_ = shades::derive_shade_rows(colour, palette);
        colour_ = colour;
        std::copy(palette, palette + palette_.size(), palette_.begin());
        held_ = true;
    }
    return rows_;
}

RunSettings run_settings(const BatchOptions& options, const uint8_t* palette, ShadeRowsMemo* memo) {
    RunSettings run;
    run.from_file = options.settings_file.has_value();
    if (run.from_file) {
        run.settings = read_settings_file(*options.settings_file);
    } else {
        model::install_first_run(run.settings);
    }
    apply_options(options, run.settings);
    form_shade_rows(options, palette, memo, run.settings);
    return run;
}

smooth::Options RunSettings::engine_options() const {
    return model::engine_options(settings);
}

void RunSettings::save(const std::string& path) const {
    model::Settings ending = settings;
    if (!from_file) {
        ending.panel_x = 0;
        ending.panel_y = 0;
        for (int16_t n = 0; n < model::preset_count; ++n)
            model::store_preset(ending, n);
    }
    const model::SettingsBytes bytes = model::settings_bytes(ending);
    std::string error;
    if (!picture::write_file_replacing(path, bytes.data(), bytes.size(), error))
        file_failure(error);
}

}  // namespace batch
