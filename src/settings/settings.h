// The settings file beside the program and the four preset slots.
#pragma once

#include <cstdint>
#include <string>

#include "panel/button.h"
#include "panel/options.h"

namespace settings {

constexpr int preset_count = 4;
constexpr int settings_file_bytes = 339;
// The weights of a first run (entry 0 is not shown); the counter-reset button
// brings them back with the right button.
constexpr int16_t first_run_counters[panel::counter_count] = {0, 3, 2, 4};

struct Presets {
    uint8_t options[preset_count][panel::option_count];
    int16_t counters[preset_count][panel::counter_count];
    uint8_t shade_1[preset_count][16];
    uint8_t shade_2[preset_count][16];
};
extern Presets presets;
extern std::string settings_path;

// The settings path for a program path (the last '.' of the file name).
std::string make_settings_path(const char* program_path);
// Builds settings_path from the program's path and reads it, or installs the
// defaults of a first run when it cannot be opened.
void load_settings(const char* program_path);
// Reads one settings file as load_settings does, without the defaults: false
// (and nothing changed) when it cannot be opened.
bool read_settings_file(const char* dos_path);
void save_settings();
// The settings file of the state as it is, at `dos_path`; false when it could not be written.
bool write_settings_file(const char* dos_path);
// The options, counters and shade rows of a first run, and all four presets filled from them.
void install_default_settings();
void store_preset(int16_t n);
void recall_preset(int16_t n);
// The toggles' and radio buttons' on bits from OptionBytes; a flag of
// sync_none does nothing.
constexpr int16_t sync_none = 0;
constexpr int16_t sync_from_options = 1;
void sync_buttons(panel::Panel panel, int16_t flag);
void on_preset_button(int16_t index, int16_t buttons);

void reset_settings();

}  // namespace settings
