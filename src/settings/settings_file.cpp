// The settings file: 339 bytes beside the program, every value as it lies in
// memory (16-bit values little-endian), no header.
#include <algorithm>
#include <array>
#include <cstdio>

#include "panel/options.h"
#include "panel/program_panel.h"
#include "platform/dos.h"
#include "platform/screen.h"
#include "settings/settings.h"

namespace settings {

std::string settings_path;

namespace {

using SettingsImage = std::array<uint8_t, settings_file_bytes>;

// Calls visit(image_byte, state_byte) for every byte of the file, in order.
template <typename Visit>
void for_each_settings_byte(SettingsImage& image, Visit visit) {
    size_t at = 0;
    auto bytes = [&](void* state, size_t count) {
        auto* p = static_cast<uint8_t*>(state);
        for (size_t i = 0; i < count; ++i) {
            visit(image[at++], p[i]);
        }
    };
    // Little-endian 16-bit values, low byte first, whatever the host order.
    auto word = [&](int16_t& value) {
        uint8_t low = static_cast<uint8_t>(value & 0xff);
        uint8_t high = static_cast<uint8_t>((value >> 8) & 0xff);
        visit(image[at++], low);
        visit(image[at++], high);
        value = static_cast<int16_t>(low | (high << 8));
    };
    panel::Button& frame = panel::program_panel[0];
    word(frame.x);
    word(frame.y);
    bytes(panel::OptionBytes, panel::option_count);
    for (int16_t& counter : panel::Counters) {
        word(counter);
    }
    for (int i = 0; i < panel::colour_row_length; ++i) {
        bytes(&panel::program_panel[panel::shade_row_1 + i].faceColour, 1);
    }
    for (int i = 0; i < panel::colour_row_length; ++i) {
        bytes(&panel::program_panel[panel::shade_row_2 + i].faceColour, 1);
    }
    bytes(presets.options, sizeof presets.options);
    for (auto& slot : presets.counters) {
        for (int16_t& counter : slot) {
            word(counter);
        }
    }
    bytes(presets.shade_1, sizeof presets.shade_1);
    bytes(presets.shade_2, sizeof presets.shade_2);
}

SettingsImage image_of_state() {
    SettingsImage image{};
    for_each_settings_byte(image, [](uint8_t& stored, uint8_t& state) { stored = state; });
    return image;
}

void state_from_image(SettingsImage& image) {
    for_each_settings_byte(image, [](uint8_t& stored, uint8_t& state) { state = stored; });
}

// Only a damaged file holds a position that would put the panel off the
// planes; such a panel starts at the top left instead.
void keep_panel_on_screen() {
    panel::Button& frame = panel::program_panel[0];
    bool inside = frame.x >= 0 && frame.x <= platform::screen_width - frame.width && frame.y >= 0 &&
                  frame.y <= platform::screen_height - frame.height;
    if (!inside) {
        frame.x = 0;
        frame.y = 0;
    }
}

}  // namespace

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

// A short file fills the fields as far as its bytes reach, byte by byte; the
// rest keep what they hold. Bytes past the layout are not read.
bool read_settings_file(const char* dos_path) {
    std::FILE* file = platform::open_for_reading(dos_path);
    if (file == nullptr) {
        return false;
    }
    SettingsImage stored{};
    size_t count = std::fread(stored.data(), 1, stored.size(), file);
    std::fclose(file);
    SettingsImage image = image_of_state();
    std::copy_n(stored.begin(), count, image.begin());
    state_from_image(image);
    keep_panel_on_screen();
    return true;
}

void load_settings(const char* program_path) {
    settings_path = make_settings_path(program_path);
    if (!read_settings_file(settings_path.c_str())) {
        install_default_settings();
    }
}

// Made whole before it takes the file's place (see platform::write_file_replacing).
bool write_settings_file(const char* dos_path) {
    SettingsImage image = image_of_state();
    return platform::write_file_replacing(dos_path, image.data(), image.size());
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
    presets = {};
}

}  // namespace settings
