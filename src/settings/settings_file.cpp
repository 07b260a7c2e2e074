// The settings file: 339 bytes beside the program, laid out as
// model/settings_layout.h names it.
#include <algorithm>
#include <cstdio>

#include "model/settings.h"
#include "model/settings_layout.h"
#include "model/settings_read.h"
#include "platform/dos.h"
#include "settings/settings_file.h"

namespace settings {

std::string settings_path;

// Everything after the last '.' of the file name is replaced by "prm"; a file
// name without '.' gets "prm" appended. Dots in directory names do not count.
std::string make_settings_path(const char* program_path) {
    std::string path = program_path != nullptr ? program_path : "";
    size_t name_start = path.find_last_of("/\\");
    name_start = name_start == std::string::npos ? 0 : name_start + 1;
    size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && dot >= name_start) {
        path.erase(dot + 1);
    }
    return path + "prm";
}

// A short file fills the fields as far as its bytes reach (model::settings_over).
bool read_settings_file(const char* dos_path) {
    std::FILE* file = platform::open_for_reading(dos_path);
    if (file == nullptr) {
        return false;
    }
    model::SettingsBytes stored{};
    size_t count = std::fread(stored.data(), 1, stored.size(), file);
    std::fclose(file);
    model::program_settings = model::settings_over(model::program_settings, stored.data(), count);
    return true;
}

void load_settings(const char* program_path) {
    settings_path = make_settings_path(program_path);
    if (!read_settings_file(settings_path.c_str())) {
        model::install_first_run(model::program_settings);
    }
}

// Made whole before it takes the file's place (see platform::write_file_replacing).
bool write_settings_file(const char* dos_path) {
    const model::SettingsBytes bytes = model::settings_bytes(model::program_settings);
    return platform::write_file_replacing(dos_path, bytes.data(), bytes.size());
}

// A file that cannot be written is said so in one line; the program ends
// all the same.
void save_settings() {
    if (!write_settings_file(settings_path.c_str())) {
        platform::tell_user("settings not saved: " + platform::last_file_error());
    }
}

void reset_settings() {
    settings_path.clear();
}

}  // namespace settings
