#include "picture/picture_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "picture/bmp.h"
#include "picture/picture_kind.h"
#include "picture/png_io.h"
#include "picture/whole_picture_file.h"

namespace picture {

namespace {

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
    const auto finish = [&](bool taken) {
        if (taken) file = std::move(decoded);
        return taken;
    };
    decoded.kind = picture_kind_of(name, bytes, size);
    bool taken = false;
    std::string why;
    switch (decoded.kind) {
        case PictureKind::frame:
            return finish(decode_frame(name, bytes, size, decoded, error));
        case PictureKind::png:
            return finish(decode_png(name, bytes, size, decoded.picture, error));
        case PictureKind::mag:
            taken = decode_mag(bytes, size, decoded.picture, decoded.comment,
                               decoded.two_hundred_lines, why);
            break;
        case PictureKind::pi:
            taken = decode_pi(bytes, size, decoded.picture, decoded.pi_comment,
                              decoded.two_hundred_lines, why);
            break;
        case PictureKind::bmp:
            taken = decode_bmp(bytes, size, decoded.picture, why);
            break;
    }
    if (!taken) error = name + ": " + why;
    return finish(taken);
}

bool read_picture_file(const std::string& path, PictureFile& file, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!read_whole_picture_file(path, "picture", bytes, error)) return false;
    return decode_picture_file(path, bytes.data(), bytes.size(), file, error);
}

}  // namespace picture
