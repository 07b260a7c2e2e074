#include "model/settings_read.h"

#include <algorithm>

#include "model/panel_position.h"
#include "model/settings_layout.h"

namespace model {

Settings settings_over(const Settings& held, const uint8_t* stored, size_t count) {
    SettingsBytes bytes = settings_bytes(held);
    std::copy_n(stored, std::min(count, bytes.size()), bytes.begin());
    Settings settings = settings_from_bytes(bytes);
    keep_panel_on_screen(settings);
    return settings;
}

}  // namespace model
