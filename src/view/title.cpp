#include "view/title.h"

namespace view {

namespace {

constexpr const char* separator = " - ";
constexpr const char* help_hint = "F1 help";

std::string file_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string window_title(const std::string& program, const std::string& picture_path,
                         const std::string& notice) {
    std::string title = program;
    if (!notice.empty()) title += separator + notice;
    const std::string name = file_name(picture_path);
    if (!name.empty()) title += separator + name;
    return title + separator + help_hint;
}

}  // namespace view
