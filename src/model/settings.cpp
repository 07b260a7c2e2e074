#include "model/settings.h"

#include <algorithm>
#include <iterator>

namespace model {

Settings program_settings;

namespace {

bool is_slot(int16_t n) {
    return n >= 0 && n < preset_count;
}

}  // namespace

void store_preset(Settings& settings, int16_t n) {
    if (!is_slot(n)) return;
    Presets& slots = settings.presets;
    std::copy(std::begin(settings.options), std::end(settings.options), slots.options[n]);
    std::copy(std::begin(settings.counters), std::end(settings.counters), slots.counters[n]);
    std::copy(std::begin(settings.shade_1), std::end(settings.shade_1), slots.shade_1[n]);
    std::copy(std::begin(settings.shade_2), std::end(settings.shade_2), slots.shade_2[n]);
}

void recall_preset(Settings& settings, int16_t n) {
    if (!is_slot(n)) return;
    const Presets& slots = settings.presets;
    std::copy(std::begin(slots.options[n]), std::end(slots.options[n]), settings.options);
    std::copy(std::begin(slots.counters[n]), std::end(slots.counters[n]), settings.counters);
    std::copy(std::begin(slots.shade_1[n]), std::end(slots.shade_1[n]), settings.shade_1);
    std::copy(std::begin(slots.shade_2[n]), std::end(slots.shade_2[n]), settings.shade_2);
}

void install_first_run(Settings& settings) {
    std::fill(std::begin(settings.options), std::end(settings.options), 0);
    settings.options[opt_round] = 1;
    settings.options[opt_no_minimum] = 1;
    settings.options[opt_diagonal] = 1;
    std::copy(std::begin(first_run_counters), std::end(first_run_counters), settings.counters);
    for (int16_t n = 0; n < preset_count; ++n) {
        store_preset(settings, n);
    }
}

void reset_program_settings() {
    program_settings = Settings{};
}

}  // namespace model
