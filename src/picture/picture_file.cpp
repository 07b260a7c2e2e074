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

// `file` as a PictureFile made anew, in the memory its planes already have:
// a decode then takes no new picture's worth of pages. The planes are
// cleared unless the reader writes every byte of them.
void start_afresh(PictureFile& file, bool reader_writes_every_byte) {
    std::vector<uint8_t> planes = std::move(file.picture.planes);
    if (reader_writes_every_byte) {
        planes.resize(frame_bytes);
    } else {
        planes.assign(frame_bytes, 0);
    }
    file = PictureFile{.picture = Picture{.planes = std::move(planes)}};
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
    std::copy(bytes, bytes + size, file.picture.planes.begin());
    file.plane_bytes_given = size;
    return true;
}

}  // namespace

bool decode_picture_file(const std::string& name, const uint8_t* bytes, size_t size,
                         PictureFile& file, std::string& error) {
    const PictureKind kind = picture_kind_of(name, bytes, size);
    // Both PNG readers write every plane byte of a picture they take.
    start_afresh(file, kind == PictureKind::png);
    file.kind = kind;
    bool taken = false;
    std::string why;
    switch (file.kind) {
        case PictureKind::frame:
            return decode_frame(name, bytes, size, file, error);
        case PictureKind::png:
            return decode_png(name, bytes, size, file.picture, error);
        case PictureKind::mag:
            taken =
                decode_mag(bytes, size, file.picture, file.comment, file.two_hundred_lines, why);
            break;
        case PictureKind::pi:
            taken =
                decode_pi(bytes, size, file.picture, file.pi_comment, file.two_hundred_lines, why);
            break;
        case PictureKind::bmp:
            taken = decode_bmp(bytes, size, file.picture, why);
            break;
    }
    if (!taken) error = name + ": " + why;
    return taken;
}

bool read_picture_file(const std::string& path, PictureFile& file, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!read_whole_picture_file(path, "picture", bytes, error)) return false;
    return decode_picture_file(path, bytes.data(), bytes.size(), file, error);
}

}  // namespace picture
