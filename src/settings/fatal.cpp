#include "settings/fatal.h"

#include <cstdio>
#include <string_view>

#include "platform/dos.h"
#include "settings/messages.h"

namespace settings {

void fatal_error(int16_t code) {
    char banner[64];
    int length = std::snprintf(banner, sizeof banner, banner_format, banner_version);
    platform::write_error(std::string_view(banner, static_cast<size_t>(length)));
    if (code >= 0 && code < fatal_message_count) {
        platform::write_error(fatal_messages[code].text, fatal_messages[code].english);
    }
    platform::refuse_start(fatal_exit_status);
}

}  // namespace settings
