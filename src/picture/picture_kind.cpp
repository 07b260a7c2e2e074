#include "picture/picture_kind.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "picture/bmp.h"
#include "picture/file_access.h"
#include "picture/mag_file.h"
#include "picture/mag_format.h"
#include "picture/pi.h"
#include "picture/png_format.h"

namespace picture {

bool has_ending(const std::string& path, std::string_view ending) {
    if (path.size() < ending.size()) return false;
    const size_t start = path.size() - ending.size();
    for (size_t i = 0; i < ending.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(path[start + i])) != ending[i]) return false;
    }
    return true;
}

bool is_png_path(const std::string& path) {
    return has_ending(path, ".png");
}

PictureKind picture_kind(const std::string& path) {
    std::vector<uint8_t> start;
    std::string error;
    if (!read_file(path, kind_bytes, start, error)) start.clear();
    return picture_kind_of(path, start.data(), start.size());
}

PictureKind picture_kind_of(const std::string& path, const uint8_t* bytes, size_t size) {
    const auto starts_with = [&](const void* signature, size_t signature_bytes) {
        return size >= signature_bytes && std::memcmp(bytes, signature, signature_bytes) == 0;
    };
    if (starts_with(png_signature, sizeof png_signature)) return PictureKind::png;
    if (starts_with(mag::signature, mag::signature_bytes)) return PictureKind::mag;
    if (starts_as_pi(bytes, size)) return PictureKind::pi;
    if (starts_as_bmp(bytes, size)) return PictureKind::bmp;
    if (is_png_path(path)) return PictureKind::png;
    if (is_mag_path(path)) return PictureKind::mag;
    if (is_pi_path(path)) return PictureKind::pi;
    if (is_bmp_path(path)) return PictureKind::bmp;
    return PictureKind::frame;
}

}  // namespace picture
