// The settings file: 339 bytes, every value as it lies in memory (16-bit
// values little-endian, two's complement), no header. The offsets are named
// here once, for the reading, the writing and the tests.
#pragma once

#include <array>
#include <cstdint>

#include "model/settings.h"

namespace model {

constexpr int panel_x_at = 0;            // 2 bytes
constexpr int panel_y_at = 2;            // 2 bytes
constexpr int options_at = 4;            // 27 bytes
constexpr int counters_at = 31;          // 4 x 2 bytes
constexpr int shade_1_at = 39;           // 16 bytes, cell 0 first
constexpr int shade_2_at = 55;           // 16 bytes
constexpr int preset_options_at = 71;    // 4 x 27 bytes, slot 0 first
constexpr int preset_counters_at = 179;  // 4 x 4 x 2 bytes
constexpr int preset_shade_1_at = 211;   // 4 x 16 bytes
constexpr int preset_shade_2_at = 275;   // 4 x 16 bytes
constexpr int settings_file_bytes = 339;

using SettingsBytes = std::array<uint8_t, settings_file_bytes>;

SettingsBytes settings_bytes(const Settings& settings);
Settings settings_from_bytes(const SettingsBytes& bytes);

}  // namespace model
