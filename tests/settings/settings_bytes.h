// Settings files for the tests: the one a first run writes, and one with a
// different value in every field.
#pragma once

#include <cstdint>
#include <vector>

#include "model/settings_layout.h"

namespace settingstest {

// The file a first run writes: the defaults, and the four presets equal to them.
inline std::vector<uint8_t> first_run_file() {
    std::vector<uint8_t> file(model::settings_file_bytes, 0);
    auto options = [&](int at) {
        file[at + model::opt_round] = 1;
        file[at + model::opt_no_minimum] = 1;
        file[at + model::opt_diagonal] = 1;
    };
    auto counters = [&](int at) {
        file[at + 2] = 3;
        file[at + 4] = 2;
        file[at + 6] = 4;
    };
    options(model::options_at);
    counters(model::counters_at);
    for (int i = 0; i < 16; ++i) {
        file[model::shade_1_at + i] = static_cast<uint8_t>(i);
        file[model::shade_2_at + i] = static_cast<uint8_t>(i);
    }
    for (int n = 0; n < 4; ++n) {
        options(model::preset_options_at + 27 * n);
        counters(model::preset_counters_at + 8 * n);
        for (int i = 0; i < 16; ++i) {
            file[model::preset_shade_1_at + 16 * n + i] = static_cast<uint8_t>(i);
            file[model::preset_shade_2_at + 16 * n + i] = static_cast<uint8_t>(i);
        }
    }
    return file;
}

// A file with a different value in every field.
inline std::vector<uint8_t> distinct_file() {
    std::vector<uint8_t> file(model::settings_file_bytes, 0);
    file[model::panel_x_at] = 0x2c;  // x 300
    file[model::panel_x_at + 1] = 0x01;
    file[model::panel_y_at] = 0x28;  // y 40
    for (int i = 0; i < 27; ++i) {
        file[model::options_at + i] = static_cast<uint8_t>(i % 2);
    }
    file[model::options_at + model::current_colour] = 5;
    const int16_t counters[4] = {-2, 10, 0, 7};
    for (int i = 0; i < 4; ++i) {
        file[model::counters_at + 2 * i] = static_cast<uint8_t>(counters[i] & 0xff);
        file[model::counters_at + 2 * i + 1] = static_cast<uint8_t>((counters[i] >> 8) & 0xff);
    }
    for (int i = 0; i < 16; ++i) {
        file[model::shade_1_at + i] = static_cast<uint8_t>(15 - i);
        file[model::shade_2_at + i] = static_cast<uint8_t>((i + 4) % 16);
    }
    for (int at = model::preset_options_at; at < model::settings_file_bytes; ++at) {
        file[at] = static_cast<uint8_t>(at * 7);
    }
    return file;
}

}  // namespace settingstest
