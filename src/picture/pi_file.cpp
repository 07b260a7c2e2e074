#include <algorithm>

#include "picture/file_access.h"
#include "picture/pi.h"
#include "picture/pi_format.h"
#include "picture/pi_pixels.h"
#include "picture/picture_kind.h"
#include "picture/plane_rows.h"
#include "picture/power_on_palette.h"
#include "picture/whole_picture_file.h"

namespace picture {

namespace {

using namespace pi;

struct Header {
    std::string comment;
    int width = 0;
    int height = 0;
    bool two_hundred_lines = false;
    bool has_palette = true;
    size_t palette_at = 0;
    size_t data_at = 0;
};

uint16_t word_at(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

bool read_header(const uint8_t* file, size_t size, Header& header, std::string& why) {
    if (size < signature_bytes || !std::equal(signature, signature + signature_bytes, file)) {
        why = "not a Pi file (no \"Pi\" at its start)";
        return false;
    }
    const uint8_t* end = file + size;
    const uint8_t* comment_start = file + signature_bytes;
    const uint8_t* comment_stop = std::find(comment_start, end, comment_end);
    if (comment_stop == end) {
        why = "its comment has no end (no 1Ah)";
        return false;
    }
    const uint8_t* dummy_stop = std::find(comment_stop + 1, end, dummy_end);
    if (dummy_stop == end) {
        why = "its header has no 00h after the comment";
        return false;
    }
    const uint8_t* fields = dummy_stop + 1;
    if (static_cast<size_t>(end - fields) < fixed_fields_bytes) {
        why = "its header ends early";
        return false;
    }
    const uint8_t mode = fields[0];
    const uint8_t aspect_n = fields[1];
    const uint8_t aspect_m = fields[2];
    const uint8_t planes = fields[3];
    if (planes == planes_256_colours) {
        why = "a 256-colour picture (only 16 colours are taken)";
        return false;
    }
    if (planes != planes_16_colours) {
        why = "a picture of " + std::to_string(planes) +
              " planes (only 16 colours, 4 planes, are taken)";
        return false;
    }
    const size_t extension_bytes = word_at(fields + 4 + saver_model_bytes);
    const uint8_t* sizes = fields + fixed_fields_bytes + extension_bytes;
    if (static_cast<size_t>(end - (fields + fixed_fields_bytes)) < extension_bytes + 4) {
        why = "its extension area (" + std::to_string(extension_bytes) +
              " bytes) runs past the file's end";
        return false;
    }
    header.comment.assign(comment_start, comment_stop);
    header.width = word_at(sizes);
    header.height = word_at(sizes + 2);
    header.two_hundred_lines = aspect_n == aspect_200_lines_n && aspect_m == aspect_200_lines_m;
    header.has_palette = (mode & mode_no_palette) == 0;
    header.palette_at = static_cast<size_t>(sizes + 4 - file);
    header.data_at = header.palette_at + (header.has_palette ? palette_bytes : 0);
    const int shown_height = header.two_hundred_lines ? 2 * header.height : header.height;
    if (header.width < 2 || header.height < 1) {
        why = "a picture of " + std::to_string(header.width) + "x" + std::to_string(header.height) +
              " pixels (at least 2x1 are needed)";
        return false;
    }
    if (header.width > width || shown_height > height) {
        why = "a picture of " + std::to_string(header.width) + "x" + std::to_string(header.height) +
              (header.two_hundred_lines ? " pixels of aspect 2:1" : " pixels") +
              ", which does not fit the screen's 640x400";
        return false;
    }
    if (header.data_at > size) {
        why = "its palette runs past the file's end";
        return false;
    }
    return true;
}

// The decoded pixels at the screen's origin (each line twice for a 200-line
// picture), the rest of the screen colour 0.
void place_pixels(const std::vector<uint8_t>& pixels, const Header& header, Picture& picture) {
    const int repeat = header.two_hundred_lines ? 2 : 1;
    uint8_t row[packed_row_bytes] = {};
    const auto line_width = static_cast<size_t>(header.width);
    for (int line = 0; line < header.height; ++line) {
        const uint8_t* colours = pixels.data() + static_cast<size_t>(line) * line_width;
        for (size_t x = 0; x < line_width; ++x) {
            const int shift = x % 2 == 0 ? 4 : 0;
            row[x / 2] = static_cast<uint8_t>(row[x / 2] | colours[x] << shift);
        }
        for (int copy = 0; copy < repeat; ++copy)
            unpack_row(row, picture.planes.data(), line * repeat + copy);
        std::fill(row, row + packed_row_bytes, 0);
    }
}

void read_palette(const uint8_t* file, const Header& header, Picture& picture) {
    if (!header.has_palette) {
        std::copy(std::begin(power_on_palette), std::end(power_on_palette),
                  picture.palette.begin());
        return;
    }
    // R G B there, G R B here; the level is each byte's high half.
    const uint8_t* rgb = file + header.palette_at;
    for (size_t i = 0; i < palette_bytes; i += 3, rgb += 3) {
        picture.palette[i] = static_cast<uint8_t>(rgb[1] >> 4);
        picture.palette[i + 1] = static_cast<uint8_t>(rgb[0] >> 4);
        picture.palette[i + 2] = static_cast<uint8_t>(rgb[2] >> 4);
    }
}

void put_word(std::vector<uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

std::vector<uint8_t> screen_pixels(const Picture& picture, bool two_hundred_lines) {
    const int step = two_hundred_lines ? 2 : 1;
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    uint8_t row[packed_row_bytes];
    for (int y = 0; y < height; y += step) {
        pack_row(picture.planes.data(), y, row);
        for (const uint8_t pair : row) {
            pixels.push_back(static_cast<uint8_t>(pair >> 4));
            pixels.push_back(static_cast<uint8_t>(pair & 15));
        }
    }
    return pixels;
}

}  // namespace

bool is_pi_path(const std::string& path) {
    return has_ending(path, ".pi");
}

bool starts_as_pi(const uint8_t* bytes, size_t size) {
    return size >= signature_bytes && std::equal(signature, signature + signature_bytes, bytes);
}

bool decode_pi(const uint8_t* file, size_t size, Picture& picture, PiComment& comment,
               bool& two_hundred_lines, std::string& why) {
    Header header;
    if (!read_header(file, size, header, why)) return false;
    std::vector<uint8_t> pixels;
    if (!decode_pixels(file + header.data_at, size - header.data_at, header.width, header.height,
                       pixels, why))
        return false;
    Picture decoded;
    place_pixels(pixels, header, decoded);
    read_palette(file, header, decoded);
    picture = std::move(decoded);
    comment.comment = std::move(header.comment);
    two_hundred_lines = header.two_hundred_lines;
    return true;
}

std::vector<uint8_t> encode_pi(const Picture& picture, const PiComment& comment,
                               bool two_hundred_lines) {
    const int lines = two_hundred_lines ? height / 2 : height;
    std::vector<uint8_t> bytes(signature, signature + signature_bytes);
    const std::string text =
        comment.comment.substr(0, comment.comment.find(static_cast<char>(comment_end)));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(comment_end);
    bytes.push_back(dummy_end);
    bytes.push_back(0);  // mode: the palette follows
    bytes.push_back(two_hundred_lines ? aspect_200_lines_n : 0);
    bytes.push_back(two_hundred_lines ? aspect_200_lines_m : 0);
    bytes.push_back(planes_16_colours);
    bytes.insert(bytes.end(), saver_model_pc98, saver_model_pc98 + saver_model_bytes);
    put_word(bytes, 0);  // no extension area
    put_word(bytes, width);
    put_word(bytes, lines);
    for (int i = 0; i < max_colours; ++i) {
        const Rgb colour = palette_entry(picture.palette, i);
        bytes.push_back(colour.red);
        bytes.push_back(colour.green);
        bytes.push_back(colour.blue);
    }
    const std::vector<uint8_t> data =
        encode_pixels(screen_pixels(picture, two_hundred_lines), width, lines);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

bool read_pi(const std::string& path, Picture& picture, PiComment& comment, bool& two_hundred_lines,
             std::string& error) {
    std::vector<uint8_t> bytes;
    if (!read_whole_picture_file(path, "Pi picture", bytes, error)) return false;
    std::string why;
    if (decode_pi(bytes.data(), bytes.size(), picture, comment, two_hundred_lines, why))
        return true;
    error = path + ": " + why;
    return false;
}

bool write_pi(const std::string& path, const Picture& picture, const PiComment& comment,
              bool two_hundred_lines, std::string& error) {
    const std::vector<uint8_t> bytes = encode_pi(picture, comment, two_hundred_lines);
    return write_file_replacing(path, bytes.data(), bytes.size(), error);
}

}  // namespace picture
