// The settings file beside the program, read into model::program_settings at
// the start and written from it at the end.
#pragma once

#include <cstdint>
#include <string>

namespace settings {

extern std::string settings_path;

// The settings path for a program path (the last '.' of the file name).
std::string make_settings_path(const char* program_path);
// Builds settings_path from the program's path and reads it, or installs the
// settings of a first run when it cannot be opened.
void load_settings(const char* program_path);
// Reads one settings file as load_settings does, without the first-run
// settings: false (and nothing changed) when it cannot be opened.
bool read_settings_file(const char* dos_path);
void save_settings();
// The settings file of the settings as they are, at `dos_path`; false when it
// could not be written.
bool write_settings_file(const char* dos_path);

void reset_settings();

}  // namespace settings
