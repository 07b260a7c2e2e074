// The kept comments: one file in the state directory beside the machine's
// own, "magcomment" (the user name padded to its 18 bytes and then the
// comment) or "picomment" (the comment), for the kind of file the picture
// came from; written beside and renamed over like every other file pc98vm
// writes.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "machine/picture_name.h"
#include "picture/file_access.h"
#include "tools/pc98vm/pc98vm.h"

namespace pc98vm {

namespace {

constexpr char mag_comment_file[] = "magcomment";
constexpr char pi_comment_file[] = "picomment";
// A file's comment is read whole, up to this size.
constexpr size_t largest_comment = size_t{1} << 24;

// Empty for a machine without a state directory, which keeps nothing.
std::string comment_path(machine::Machine& pc98, const char* name) {
    const std::string directory = pc98.state().directory();
    return directory.empty() ? std::string() : directory + "/" + name;
}

void remove_comment(machine::Machine& pc98, const char* name) {
    const std::string path = comment_path(pc98, name);
    if (path.empty()) return;
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
        unusable(path + ": " + std::strerror(errno));
    }
}

void write_comment(machine::Machine& pc98, const char* name, const std::string& bytes) {
    const std::string path = comment_path(pc98, name);
    if (path.empty()) return;
    std::string error;
    if (!picture::write_file_replacing(path, reinterpret_cast<const uint8_t*>(bytes.data()),
                                       bytes.size(), error)) {
        unusable(error);
    }
}

// The kept bytes; none where nothing is kept.
std::string read_comment(machine::Machine& pc98, const char* name) {
    const std::string path = comment_path(pc98, name);
    std::error_code ignored;
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ignored)))
        return {};
    std::vector<uint8_t> bytes;
    std::string error;
    if (!picture::read_file(path, largest_comment, bytes, error)) unusable(error);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

void keep_picture_name(machine::Machine& pc98, const std::string& path) {
    std::string error;
    if (!machine::keep_picture_name(pc98.state(), path, error)) unusable(error);
}

void forget_picture_name(machine::Machine& pc98) {
    std::string error;
    if (!machine::forget_picture_name(pc98.state(), error)) unusable(error);
}

void keep_mag_comment(machine::Machine& pc98, const picture::MagComment& comment) {
    std::string bytes = comment.user_name;
    bytes.resize(picture::mag_user_name_bytes, ' ');
    bytes += comment.comment;
    remove_comment(pc98, pi_comment_file);
    write_comment(pc98, mag_comment_file, bytes);
}

void keep_pi_comment(machine::Machine& pc98, const picture::PiComment& comment) {
    remove_comment(pc98, mag_comment_file);
    write_comment(pc98, pi_comment_file, comment.comment);
}

void forget_mag_comment(machine::Machine& pc98) {
    remove_comment(pc98, mag_comment_file);
    remove_comment(pc98, pi_comment_file);
}

picture::MagComment kept_mag_comment(machine::Machine& pc98) {
    const std::string bytes = read_comment(pc98, mag_comment_file);
    const size_t name_bytes = std::min(bytes.size(), picture::mag_user_name_bytes);
    return {bytes.substr(0, name_bytes), bytes.substr(name_bytes)};
}

picture::PiComment kept_pi_comment(machine::Machine& pc98) {
    return {read_comment(pc98, pi_comment_file)};
}

}  // namespace pc98vm
