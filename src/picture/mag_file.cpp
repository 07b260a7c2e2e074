#include <algorithm>

#include "picture/file_access.h"
#include "picture/mag_file.h"
#include "picture/mag_flags.h"
#include "picture/mag_format.h"
#include "picture/mag_pixels.h"
#include "picture/mag_sections.h"
#include "picture/picture_kind.h"
#include "picture/plane_rows.h"
#include "picture/whole_picture_file.h"

namespace picture {

namespace {

using namespace mag;

constexpr int screen_cells_per_line = width / cell_pixels;
constexpr int screen_flag_bytes_per_line = width / flag_byte_pixels;
// The decoded cells at their place on an otherwise colour-0 screen, each
// line of a 200-line picture twice.
void place_cells(const CellGrid& grid, int left, int top, bool two_hundred_lines,
                 Picture& picture) {
    const int repeat = two_hundred_lines ? 2 : 1;
    uint8_t row[packed_row_bytes];
    for (int y = 0; y < height; ++y) {
        std::fill(row, row + packed_row_bytes, 0);
        const int line = y / repeat - top;
        if (line >= 0 && line < grid.lines) {
            uint8_t* out = row + left / 2;
            for (int x = 0; x < grid.cells_per_line; ++x) {
                const uint16_t cell = grid.at(x, line);
                *out++ = static_cast<uint8_t>(cell >> 8);
                *out++ = static_cast<uint8_t>(cell);
            }
        }
        unpack_row(row, picture.planes.data(), y);
    }
}

// The screen's cells; of a 200-line picture, those of its even lines.
CellGrid screen_cells(const Picture& picture, bool two_hundred_lines) {
    const int step = two_hundred_lines ? 2 : 1;
    CellGrid grid;
    grid.cells_per_line = screen_cells_per_line;
    grid.lines = height / step;
    grid.cells.resize(static_cast<size_t>(screen_cells_per_line) * static_cast<size_t>(grid.lines));
    uint8_t row[packed_row_bytes];
    for (int y = 0; y < grid.lines; ++y) {
        pack_row(picture.planes.data(), y * step, row);
        for (int x = 0; x < screen_cells_per_line; ++x)
            grid.at(x, y) = static_cast<uint16_t>(row[2 * x] << 8 | row[2 * x + 1]);
    }
    return grid;
}

void put_word(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put_double_word(std::vector<uint8_t>& bytes, size_t at, size_t value) {
    put_word(bytes, at, static_cast<uint16_t>(value));
    put_word(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

// Text of the comment block up to any 1Ah, which would end the block early.
std::string up_to_block_end(const std::string& text, size_t most) {
    const std::string part = text.substr(0, text.find(static_cast<char>(comment_end)));
    return part.substr(0, most);
}

void append_comment_block(std::vector<uint8_t>& bytes, const MagComment& comment) {
    const std::string text = up_to_block_end(comment.comment, std::string::npos);
    // Reserved ahead: growing an empty vector by insert makes gcc 12 at -O2
    // warn of an overflow that cannot happen.
    bytes.reserve(bytes.size() + signature_bytes + machine_code_bytes + user_name_bytes +
                  text.size() + 1);
    bytes.insert(bytes.end(), signature, signature + signature_bytes);
    bytes.insert(bytes.end(), machine_code_pc98, machine_code_pc98 + machine_code_bytes);
    std::string user_name = up_to_block_end(comment.user_name, user_name_bytes);
    user_name.resize(user_name_bytes, ' ');
    bytes.insert(bytes.end(), user_name.begin(), user_name.end());
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(comment_end);
}

// The header of the whole screen at 0,0 in the PC-98's 400-line (or
// 200-line) 16-colour mode (machine code and its flags 0), its sections after
// the palette in the order flag A, flag B, pixel data.
void append_header(std::vector<uint8_t>& bytes, const EncodedFlags& flags,
                   const EncodedCells& cells, int lines) {
    const size_t at = bytes.size();
    bytes.resize(at + header_bytes, 0);
    if (lines != height) bytes[at + field_screen_mode] = mode_200_lines;
    put_word(bytes, at + field_x1, width - 1);
    put_word(bytes, at + field_y1, static_cast<uint16_t>(lines - 1));
    const size_t flag_a_offset = header_bytes + palette_bytes;
    const size_t flag_b_offset = flag_a_offset + flags.flag_a.size();
    put_double_word(bytes, at + field_flag_a_offset, flag_a_offset);
    put_double_word(bytes, at + field_flag_b_offset, flag_b_offset);
    put_double_word(bytes, at + field_flag_b_size, flags.flag_b.size());
    put_double_word(bytes, at + field_pixels_offset, flag_b_offset + flags.flag_b.size());
    put_double_word(bytes, at + field_pixels_size, cells.pixels.size());
}

}  // namespace

bool is_mag_path(const std::string& path) {
    return has_ending(path, ".mag");
}

bool starts_as_mag(const std::string& path) {
    std::vector<uint8_t> start;
    std::string error;
    return read_file(path, signature_bytes, start, error) && start.size() == signature_bytes &&
           std::equal(start.begin(), start.end(), signature);
}

bool decode_mag(const uint8_t* file, size_t size, Picture& picture, MagComment& comment,
                std::string& why) {
    bool two_hundred_lines = false;
    return decode_mag(file, size, picture, comment, two_hundred_lines, why);
}

bool decode_mag(const uint8_t* file, size_t size, Picture& picture, MagComment& comment,
                bool& two_hundred_lines, std::string& why) {
    Sections sections;
    CellGrid grid;
    if (!find_sections(file, size, sections, why) || !decode_cells(sections, grid, why))
        return false;
    Picture decoded;
    place_cells(grid, sections.left, sections.top, sections.two_hundred_lines, decoded);
    two_hundred_lines = sections.two_hundred_lines;
    for (size_t i = 0; i < palette_bytes; ++i)
        decoded.palette[i] = static_cast<uint8_t>(sections.palette[i] >> 4);
    picture = std::move(decoded);
    comment = std::move(sections.comment);
    return true;
}

std::vector<uint8_t> encode_mag(const Picture& picture, const MagComment& comment,
                                bool two_hundred_lines) {
    const CellGrid grid = screen_cells(picture, two_hundred_lines);
    const EncodedCells cells = encode_cells(grid);
    const EncodedFlags flags = encode_flags(cells.flag_bytes, screen_flag_bytes_per_line);
    std::vector<uint8_t> bytes;
    append_comment_block(bytes, comment);
    append_header(bytes, flags, cells, grid.lines);
    for (const uint8_t level : picture.palette)
        bytes.push_back(value_of(level));
    bytes.insert(bytes.end(), flags.flag_a.begin(), flags.flag_a.end());
    bytes.insert(bytes.end(), flags.flag_b.begin(), flags.flag_b.end());
    bytes.insert(bytes.end(), cells.pixels.begin(), cells.pixels.end());
    return bytes;
}

bool read_mag(const std::string& path, Picture& picture, MagComment& comment, std::string& error) {
    bool two_hundred_lines = false;
    return read_mag(path, picture, comment, two_hundred_lines, error);
}

bool read_mag(const std::string& path, Picture& picture, MagComment& comment,
              bool& two_hundred_lines, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!read_whole_picture_file(path, "MAG picture", bytes, error)) return false;
    std::string why;
    if (decode_mag(bytes.data(), bytes.size(), picture, comment, two_hundred_lines, why))
        return true;
    error = path + ": " + why;
    return false;
}

bool write_mag(const std::string& path, const Picture& picture, const MagComment& comment,
               std::string& error) {
    return write_mag(path, picture, comment, false, error);
}

bool write_mag(const std::string& path, const Picture& picture, const MagComment& comment,
               bool two_hundred_lines, std::string& error) {
    const std::vector<uint8_t> bytes = encode_mag(picture, comment, two_hundred_lines);
    return write_file_replacing(path, bytes.data(), bytes.size(), error);
}

}  // namespace picture
