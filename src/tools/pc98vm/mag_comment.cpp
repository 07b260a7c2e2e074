// The kept MAG comment: one file in the state directory beside the machine's
// own, the user name padded to its 18 bytes and then the comment, written
// beside and renamed over like every other file pc98vm writes.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/pc98vm/pc98vm.h"

namespace pc98vm {

namespace {

constexpr char comment_file[] = "magcomment";
// A MAG file's comment block is read whole, up to this size.
constexpr size_t largest_comment = size_t{1} << 24;

// Empty for a machine without a state directory, which keeps nothing.
std::string comment_path(machine::Machine& pc98) {
    const std::string directory = pc98.state().directory();
    return directory.empty() ? std::string() : directory + "/" + comment_file;
}

}  // namespace

void keep_mag_comment(machine::Machine& pc98, const picture::MagComment& comment) {
    const std::string path = comment_path(pc98);
    if (path.empty()) return;
    std::string bytes = comment.user_name;
    bytes.resize(picture::mag_user_name_bytes, ' ');
    bytes += comment.comment;
    std::string error;
    if (!picture::write_file_replacing(path, reinterpret_cast<const uint8_t*>(bytes.data()),
                                       bytes.size(), error)) {
        unusable(error);
    }
}

void forget_mag_comment(machine::Machine& pc98) {
    const std::string path = comment_path(pc98);
    if (path.empty()) return;
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
        unusable(path + ": " + std::strerror(errno));
    }
}

picture::MagComment kept_mag_comment(machine::Machine& pc98) {
    const std::string path = comment_path(pc98);
    std::error_code ignored;
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ignored)))
        return {};
    std::vector<uint8_t> bytes;
    std::string error;
    if (!picture::read_file(path, largest_comment, bytes, error)) unusable(error);
    const size_t name_bytes = std::min(bytes.size(), picture::mag_user_name_bytes);
    return {std::string(bytes.begin(), bytes.begin() + static_cast<long>(name_bytes)),
            std::string(bytes.begin() + static_cast<long>(name_bytes), bytes.end())};
}

}  // namespace pc98vm
