#include "model/settings_layout.h"

#include <algorithm>

namespace model {

namespace {

static_assert(preset_shade_2_at + preset_count * shade_row_length == settings_file_bytes);

void put_word(SettingsBytes& bytes, int at, int16_t value) {
    bytes[static_cast<size_t>(at)] = static_cast<uint8_t>(value & 0xff);
    bytes[static_cast<size_t>(at) + 1] = static_cast<uint8_t>((value >> 8) & 0xff);
}

int16_t word_at(const SettingsBytes& bytes, int at) {
    return static_cast<int16_t>(bytes[static_cast<size_t>(at)] | bytes[static_cast<size_t>(at) + 1]
                                                                     << 8);
}

void put_bytes(SettingsBytes& bytes, int at, const uint8_t* values, int count) {
    std::copy_n(values, count, bytes.begin() + at);
}

void take_bytes(const SettingsBytes& bytes, int at, uint8_t* values, int count) {
    std::copy_n(bytes.begin() + at, count, values);
}

}  // namespace

SettingsBytes settings_bytes(const Settings& settings) {
    SettingsBytes bytes{};
    const Presets& slots = settings.presets;
    put_word(bytes, panel_x_at, settings.panel_x);
    put_word(bytes, panel_y_at, settings.panel_y);
    put_bytes(bytes, options_at, settings.options, option_count);
    for (int i = 0; i < counter_count; ++i) {
        put_word(bytes, counters_at + 2 * i, settings.counters[i]);
    }
    put_bytes(bytes, shade_1_at, settings.shade_1, shade_row_length);
    put_bytes(bytes, shade_2_at, settings.shade_2, shade_row_length);
    for (int n = 0; n < preset_count; ++n) {
        put_bytes(bytes, preset_options_at + option_count * n, slots.options[n], option_count);
        for (int i = 0; i < counter_count; ++i) {
            put_word(bytes, preset_counters_at + 2 * (counter_count * n + i), slots.counters[n][i]);
        }
        put_bytes(bytes, preset_shade_1_at + shade_row_length * n, slots.shade_1[n],
                  shade_row_length);
        put_bytes(bytes, preset_shade_2_at + shade_row_length * n, slots.shade_2[n],
                  shade_row_length);
    }
    return bytes;
}

Settings settings_from_bytes(const SettingsBytes& bytes) {
    Settings settings;
    Presets& slots = settings.presets;
    settings.panel_x = word_at(bytes, panel_x_at);
    settings.panel_y = word_at(bytes, panel_y_at);
    take_bytes(bytes, options_at, settings.options, option_count);
    for (int i = 0; i < counter_count; ++i) {
        settings.counters[i] = word_at(bytes, counters_at + 2 * i);
    }
    take_bytes(bytes, shade_1_at, settings.shade_1, shade_row_length);
    take_bytes(bytes, shade_2_at, settings.shade_2, shade_row_length);
    for (int n = 0; n < preset_count; ++n) {
        take_bytes(bytes, preset_options_at + option_count * n, slots.options[n], option_count);
        for (int i = 0; i < counter_count; ++i) {
            slots.counters[n][i] = word_at(bytes, preset_counters_at + 2 * (counter_count * n + i));
        }
        take_bytes(bytes, preset_shade_1_at + shade_row_length * n, slots.shade_1[n],
                   shade_row_length);
        take_bytes(bytes, preset_shade_2_at + shade_row_length * n, slots.shade_2[n],
                   shade_row_length);
    }
    return settings;
}

}  // namespace model
