// The settings a settings file's bytes give over the settings held before.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/settings.h"

namespace model {

// A short file fills the fields as far as its `count` bytes reach, byte by
// byte; the rest keep what they hold. Bytes past the layout are not read. A
// position that would put the panel off the screen becomes 0, 0.
Settings settings_over(const Settings& held, const uint8_t* stored, size_t count);

}  // namespace model
