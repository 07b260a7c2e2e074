#include "picture/mag_sections.h"

#include <algorithm>
#include <cstring>

#include "picture/mag_format.h"

namespace picture::mag {

namespace {

// The user name and comment, and where the header starts.
bool read_comment_block(const uint8_t* file, size_t size, MagComment& comment, size_t& header_at,
                        std::string& why) {
    if (size < signature_bytes || std::memcmp(file, signature, signature_bytes) != 0) {
        why = "not a MAG file (it does not begin with \"MAKI02  \")";
        return false;
    }
    const uint8_t* text = file + std::min(size, user_name_at);
    const uint8_t* end = std::find(text, file + size, comment_end);
    if (end == file + size) {
        why = "ends inside its comment block (no 1Ah ends it)";
        return false;
    }
    const uint8_t* name_end = text + std::min(user_name_bytes, static_cast<size_t>(end - text));
    comment.user_name.assign(text, name_end);
    comment.comment.assign(name_end, end);
    header_at = static_cast<size_t>(end - file) + 1;
    return true;
}

// 16-colour modes only, of 400 or 200 lines; the digital flag makes no
// difference here.
bool check_screen_mode(uint8_t mode, std::string& why) {
    if (mode & mode_256_colours) {
        why = "is a 256-colour picture; only 16-colour pictures are taken";
    } else if (mode & mode_8_colours) {
        why = "is an 8-colour picture; only 16-colour pictures are taken";
    } else {
        return true;
    }
    return false;
}

// The picture's place from x0, y0, x1, y1; x0 and x1 are rounded out to
// whole flag bytes.
bool place_picture(const uint8_t* header, Sections& sections, std::string& why) {
    const int x0 = word_at(header + field_x0);
    const int y0 = word_at(header + field_y0);
    const int x1 = word_at(header + field_x1);
    const int y1 = word_at(header + field_y1);
    if (x0 > x1 || y0 > y1) {
        why = "its corners are the wrong way round (" + std::to_string(x0) + "," +
              std::to_string(y0) + " to " + std::to_string(x1) + "," + std::to_string(y1) + ")";
        return false;
    }
    const int left = x0 / flag_byte_pixels * flag_byte_pixels;
    const int right = x1 / flag_byte_pixels * flag_byte_pixels + flag_byte_pixels - 1;
    const int lines = sections.two_hundred_lines ? height / 2 : height;
    if (right >= width || y1 >= lines) {
        why = "does not fit in " + std::to_string(width) + "x" + std::to_string(lines) +
              " from its origin " + std::to_string(left) + "," + std::to_string(y0) +
              ": it reaches " + std::to_string(right) + "," + std::to_string(y1);
        return false;
    }
    sections.left = left;
    sections.top = y0;
    sections.flag_bytes_per_line = (right + 1 - left) / flag_byte_pixels;
    sections.lines = y1 + 1 - y0;
    return true;
}

// `size` bytes at `offset` from the header, when the file holds them.
bool find_span(const uint8_t* file, size_t file_size, size_t header_at, uint32_t offset,
               uint64_t size, const char* name, Span& span, std::string& why) {
    const uint64_t end = uint64_t{header_at} + offset + size;
    if (end > file_size) {
        why = std::string(name) + " runs past the end of the file (" + std::to_string(size) +
              " bytes at offset " + std::to_string(offset) + " from the header, in a file of " +
              std::to_string(file_size) + ")";
        return false;
    }
    span.data = file + header_at + offset;
    span.size = static_cast<size_t>(size);
    return true;
}

bool find_data(const uint8_t* file, size_t size, size_t header_at, Sections& sections,
               std::string& why) {
    const uint8_t* header = file + header_at;
    const uint64_t flag_a_bits = uint64_t(sections.flag_bytes_per_line) * uint64_t(sections.lines);
    return find_span(file, size, header_at, double_word_at(header + field_flag_a_offset),
                     (flag_a_bits + 7) / 8, "flag A", sections.flag_a, why) &&
           find_span(file, size, header_at, double_word_at(header + field_flag_b_offset),
                     double_word_at(header + field_flag_b_size), "flag B", sections.flag_b, why) &&
           find_span(file, size, header_at, double_word_at(header + field_pixels_offset),
                     double_word_at(header + field_pixels_size), "the pixel data", sections.pixels,
                     why);
}

}  // namespace

bool find_sections(const uint8_t* file, size_t size, Sections& sections, std::string& why) {
    size_t header_at = 0;
    if (!read_comment_block(file, size, sections.comment, header_at, why)) return false;
    if (size - header_at < header_bytes) {
        why = "ends inside its header";
        return false;
    }
    const uint8_t* header = file + header_at;
    if (!check_screen_mode(header[field_screen_mode], why)) return false;
    sections.two_hundred_lines = (header[field_screen_mode] & mode_200_lines) != 0;
    if (!place_picture(header, sections, why)) return false;
    if (size - header_at < header_bytes + palette_bytes) {
        why = "ends inside its palette";
        return false;
    }
    sections.palette = header + header_bytes;
    return find_data(file, size, header_at, sections, why);
}

}  // namespace picture::mag
