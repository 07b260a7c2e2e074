#include "picture/picture_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "picture/mag_format.h"
#include "picture/png_format.h"

namespace picture {

namespace {

// Far more than any picture of the screen's size in these forms; a larger
// file is not read into memory.
constexpr size_t largest_file = size_t{1} << 24;

bool starts_with(const uint8_t* bytes, size_t size, const void* start, size_t start_bytes) {
    return size >= start_bytes && std::memcmp(bytes, start, start_bytes) == 0;
}

PictureKind kind_of(const std::string& name, const uint8_t* bytes, size_t size) {
    if (starts_with(bytes, size, png_signature, sizeof png_signature)) return PictureKind::png;
    if (starts_with(bytes, size, mag::signature, mag::signature_bytes)) return PictureKind::mag;
    if (is_png_path(name)) return PictureKind::png;
    if (is_mag_path(name)) return PictureKind::mag;
    return PictureKind::frame;
}

bool decode_frame(const std::string& name, const uint8_t* bytes, size_t size, PictureFile& file,
                  std::string& error) {
    if (size == 0) {
        error = name + ": is empty, not a frame file";
        return false;
    }
    if (size > frame_bytes) {
        error = name + ": longer than a frame file (" + std::to_string(frame_bytes) + " bytes)";
        return false;
    }
    file.picture = Picture{};
    std::copy(bytes, bytes + size, file.picture.planes.begin());
    file.plane_bytes_given = size;
    return true;
}

}  // namespace

bool decode_picture_file(const std::string& name, const uint8_t* bytes, size_t size,
                         PictureFile& file, std::string& error) {
    PictureFile decoded;
    decoded.kind = kind_of(name, bytes, size);
    bool taken = false;
    if (decoded.kind == PictureKind::frame) {
        taken = decode_frame(name, bytes, size, decoded, error);
    } else if (decoded.kind == PictureKind::png) {
        taken = decode_png(name, bytes, size, decoded.picture, error);
    } else {
        std::string why;
        taken = decode_mag(bytes, size, decoded.picture, decoded.comment, why);
        if (!taken) error = name + ": " + why;
    }
    if (taken) file = std::move(decoded);
    return taken;
}

bool read_picture_file(const std::string& path, PictureFile& file, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!read_file(path, largest_file + 1, bytes, error)) return false;
    if (bytes.size() > largest_file) {
        error = path + ": larger than any picture of the screen's size (over " +
                std::to_string(largest_file) + " bytes)";
        return false;
    }
    return decode_picture_file(path, bytes.data(), bytes.size(), file, error);
}

}  // namespace picture
