#include <algorithm>
#include <cctype>
#include <cstring>

#include "picture/bmp.h"
#include "picture/mag_file.h"
#include "picture/mag_format.h"
#include "picture/pi.h"
#include "picture/picture.h"
#include "picture/png_format.h"

namespace picture {

int pixel_of(const uint8_t* planes, int x, int y) {
    const int byte = pixel_byte(x, y);
    const uint8_t bit = pixel_bit(x);
    int colour = 0;
    for (int plane = 0; plane < plane_count; ++plane) {
        if (planes[plane * plane_bytes + byte] & bit) colour |= 1 << plane;
    }
    return colour;
}

void set_pixel_of(uint8_t* planes, int x, int y, int colour) {
    const int byte = pixel_byte(x, y);
    const uint8_t bit = pixel_bit(x);
    for (int plane = 0; plane < plane_count; ++plane) {
        uint8_t& b = planes[plane * plane_bytes + byte];
        b = static_cast<uint8_t>((colour >> plane & 1) ? (b | bit) : (b & ~bit));
    }
}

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

bool read_frame_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    if (!read_file(path, frame_bytes + 1, bytes, error)) return false;
    if (bytes.size() > frame_bytes) {
        error = path + ": longer than a frame file (" + std::to_string(frame_bytes) + " bytes)";
        return false;
    }
    if (bytes.empty()) {
        error = path + ": is empty, not a frame file";
        return false;
    }
    return true;
}

bool write_frame_file(const std::string& path, const uint8_t* planes, std::string& error) {
    return write_file_replacing(path, planes, frame_bytes, error);
}

}  // namespace picture
