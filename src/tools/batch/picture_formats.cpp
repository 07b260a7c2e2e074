#include "tools/batch/picture_formats.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "picture/bmp.h"
#include "picture/frame_file.h"
#include "picture/picture_kind.h"
#include "picture/png_io.h"

namespace batch {

namespace {

bool read_png(const std::string& path, PictureFile& file, std::string& error) {
    return picture::read_png(path, file.picture, error);
}

bool write_png(const std::string& path, const PictureFile& file, std::string& error) {
    return picture::write_png(path, file.picture, error);
}

bool read_mag(const std::string& path, PictureFile& file, std::string& error) {
    return picture::read_mag(path, file.picture, file.comment, file.two_hundred_lines, error);
}

bool write_mag(const std::string& path, const PictureFile& file, std::string& error) {
    return picture::write_mag(path, file.picture, file.comment, file.two_hundred_lines, error);
}

bool read_pi(const std::string& path, PictureFile& file, std::string& error) {
    return picture::read_pi(path, file.picture, file.pi_comment, file.two_hundred_lines, error);
}

bool write_pi(const std::string& path, const PictureFile& file, std::string& error) {
    return picture::write_pi(path, file.picture, file.pi_comment, file.two_hundred_lines, error);
}

bool read_bmp(const std::string& path, PictureFile& file, std::string& error) {
    return picture::read_bmp(path, file.picture, error);
}

// A frame file holds no palette; a shorter one fills the planes as far as it
// reaches.
bool read_frame(const std::string& path, PictureFile& file, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!picture::read_frame_file(path, bytes, error)) return false;
    std::vector<uint8_t>& planes = file.picture.planes;
    // copy returns the place after the last byte copied, and fill clears from there to the end, so
    // nothing held earlier in the planes stays behind. Neither call grows `planes`: it must have
    // its full size already, and `bytes` must not be longer.
    std::fill(std::copy(bytes.begin(), bytes.end(), planes.begin()), planes.end(), 0);
    return true;
}

bool write_frame(const std::string& path, const PictureFile& file, std::string& error) {
    return picture::write_frame_file(path, file.picture.planes.data(), error);
}

// The frame file last: it is also the kind of every other file.
constexpr PictureFormat formats[] = {
    {"png", ".png", true, picture::PictureKind::png, read_png, write_png, false},
    {"mag", ".mag", true, picture::PictureKind::mag, read_mag, write_mag, true},
    {"pi", ".pi", true, picture::PictureKind::pi, read_pi, write_pi, true},
    {"bmp", ".bmp", true, picture::PictureKind::bmp, read_bmp, nullptr, false},
    {"frm", ".frm", false, picture::PictureKind::frame, read_frame, write_frame, false},
};
// Taken by position, so a new row has to go before the frame row.
constexpr const PictureFormat& frame_format = formats[std::size(formats) - 1];

bool ends_with_ignoring_case(const std::string& text, std::string_view ending) {
    // Without this, a text shorter than the ending would make the comparison below start before
    // the text.
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                      [](char a, char b) {
                          // tolower is undefined for a negative char, which a byte outside ASCII
                          // can be.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

const PictureFormat* format_named(std::string_view name) {
    for (const PictureFormat& format : formats) {
        if (name == format.name && format.write) return &format;
    }
    return nullptr;
}

const PictureFormat& format_of_input(const std::string& path) {
    return format_of_kind(picture::picture_kind(path));
}

const PictureFormat& format_of_kind(picture::PictureKind kind) {
    for (const PictureFormat& format : formats) {
        if (format.kind == kind) return format;
    }
    return frame_format;
}

const PictureFormat& format_of_output(const std::string& path) {
    for (const PictureFormat& format : formats) {
        if (format.write && ends_with_ignoring_case(path, format.ending)) return format;
    }
    return frame_format;
}

const PictureFormat* only_read_format_of(const std::string& path) {
    for (const PictureFormat& format : formats) {
        if (!format.write && ends_with_ignoring_case(path, format.ending)) return &format;
    }
    return nullptr;
}

std::string format_names() {
    std::vector<const char*> written;
    for (const PictureFormat& format : formats) {
        if (format.write) written.push_back(format.name);
    }
    std::string names;
    for (size_t i = 0; i < written.size(); ++i) {
        if (i > 0) names += i + 1 == written.size() ? " or " : ", ";
        names += written[i];
    }
    return names;
}

}  // namespace batch
