// Settings files for the tests: the one a first run writes, and one with a
// different value in every field.
#pragma once

#include <cstdint>
#include <vector>

namespace settingstest {

// The file a first run writes: the defaults, and the four presets equal to them.
inline std::vector<uint8_t> first_run_file() {
    std::vector<uint8_t> file(339, 0);
    auto options = [&](int at) {
        file[at + 8] = 1;   // opt_round
        file[at + 9] = 1;   // opt_no_minimum
        file[at + 26] = 1;  // opt_diagonal
    };
    auto counters = [&](int at) {
        file[at + 2] = 3;
        file[at + 4] = 2;
        file[at + 6] = 4;
    };
    options(4);
    counters(31);
    for (int i = 0; i < 16; ++i) {
        file[39 + i] = static_cast<uint8_t>(i);
        file[55 + i] = static_cast<uint8_t>(i);
    }
    for (int n = 0; n < 4; ++n) {
        options(71 + 27 * n);
        counters(179 + 8 * n);
        for (int i = 0; i < 16; ++i) {
            file[211 + 16 * n + i] = static_cast<uint8_t>(i);
            file[275 + 16 * n + i] = static_cast<uint8_t>(i);
        }
    }
    return file;
}

// A file with a different value in every field.
inline std::vector<uint8_t> distinct_file() {
    std::vector<uint8_t> file(339, 0);
    file[0] = 0x2c;  // x 300
    file[1] = 0x01;
    file[2] = 0x28;  // y 40
    for (int i = 0; i < 27; ++i) {
        file[4 + i] = static_cast<uint8_t>(i % 2);
    }
    file[4 + 7] = 5;  // current_colour
    const int16_t counters[4] = {-2, 10, 0, 7};
    for (int i = 0; i < 4; ++i) {
        file[31 + 2 * i] = static_cast<uint8_t>(counters[i] & 0xff);
        file[32 + 2 * i] = static_cast<uint8_t>((counters[i] >> 8) & 0xff);
    }
    for (int i = 0; i < 16; ++i) {
        file[39 + i] = static_cast<uint8_t>(15 - i);
        file[55 + i] = static_cast<uint8_t>((i + 4) % 16);
    }
    for (int at = 71; at < 339; ++at) {
        file[at] = static_cast<uint8_t>(at * 7);
    }
    return file;
}

}  // namespace settingstest
