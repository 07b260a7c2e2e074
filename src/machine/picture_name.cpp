#include "machine/picture_name.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "picture/file_access.h"

namespace machine {

namespace {

// A path is at most this long on Linux; anything longer is not a name.
constexpr size_t longest_name = 4096;

std::string name_path(const StateStore& state) {
    const std::string directory = state.directory();
    return directory.empty() ? std::string() : directory + "/" + picture_name_file;
}

}  // namespace

bool keep_picture_name(const StateStore& state, const std::string& path, std::string& error) {
    const std::string file = name_path(state);
    if (file.empty()) return true;
    std::error_code ignored;
    std::string name = std::filesystem::absolute(path, ignored).lexically_normal().string();
    if (name.empty()) name = path;
    return picture::write_file_replacing(file, reinterpret_cast<const uint8_t*>(name.data()),
                                         name.size(), error);
}

bool forget_picture_name(const StateStore& state, std::string& error) {
    const std::string file = name_path(state);
    if (file.empty() || std::remove(file.c_str()) == 0 || errno == ENOENT) return true;
    error = file + ": " + std::strerror(errno);
    return false;
}

std::string kept_picture_name(const StateStore& state) {
    const std::string file = name_path(state);
    std::error_code ignored;
    if (file.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, ignored)))
        return {};
    std::vector<uint8_t> bytes;
    std::string error;
    if (!picture::read_file(file, longest_name, bytes, error)) return {};
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace machine
