#include "settings/frame_path.h"

#include <cstring>
#include <string>

#include "platform/dos.h"

namespace settings {

char frame_path[frame_path_size] = {};

namespace {

constexpr const char* temp_dir_variables[] = {"MPSTMP", "PSTTMP", "TMP"};
constexpr const char* frame_name_variable = "ZEPFRM";
constexpr const char* default_frame_name = "nmr.frm";

const char* temp_dir() {
    for (const char* name : temp_dir_variables) {
        if (const char* value = platform::get_env(name)) {
            return value;
        }
    }
    return nullptr;
}

}  // namespace

// The temporary directory (the first of the three variables that is set),
// with a '\' unless it ends in ':' or '\' or is empty, then "ZEPFRM" or
// "nmr.frm". A path longer than the buffer holds is not built at all, so the
// frame commands never open a truncated one.
void build_frame_path() {
    std::string path;
    if (const char* dir = temp_dir()) {
        path = dir;
        if (!path.empty() && path.back() != ':' && path.back() != '\\') {
            path += '\\';
        }
    }
    const char* name = platform::get_env(frame_name_variable);
    path += name != nullptr ? name : default_frame_name;

    reset_frame_path();
    if (path.size() < frame_path_size) {
        std::memcpy(frame_path, path.c_str(), path.size() + 1);
    }
}

void reset_frame_path() {
    std::memset(frame_path, 0, sizeof frame_path);
}

}  // namespace settings
