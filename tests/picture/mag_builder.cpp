#include "picture/mag_builder.h"

namespace test {

namespace {

uint8_t hex_digit(char c) {
    return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
}

void append(std::vector<uint8_t>& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void append(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

}  // namespace

void MagBytes::set_word(size_t field, uint16_t value) {
    bytes[header_at + field] = static_cast<uint8_t>(value);
    bytes[header_at + field + 1] = static_cast<uint8_t>(value >> 8);
}

void MagBytes::set_double_word(size_t field, uint32_t value) {
    set_word(field, static_cast<uint16_t>(value));
    set_word(field + 2, static_cast<uint16_t>(value >> 16));
}

MagBytes build_mag(const MagParts& parts) {
    MagBytes file;
    append(file.bytes, "MAKI02  PC98" + parts.user_name + parts.comment + "\x1a");
    file.header_at = file.bytes.size();
    file.bytes.resize(file.header_at + 32, 0);
    file.bytes[file.header_at + 3] = parts.screen_mode;
    file.set_word(4, parts.x0);
    file.set_word(6, parts.y0);
    file.set_word(8, parts.x1);
    file.set_word(10, parts.y1);
    const auto flag_a_at = static_cast<uint32_t>(32 + parts.palette.size());
    const auto flag_b_at = static_cast<uint32_t>(flag_a_at + parts.flag_a.size());
    const auto pixels_at = static_cast<uint32_t>(flag_b_at + parts.flag_b.size());
    file.set_double_word(12, flag_a_at);
    file.set_double_word(16, flag_b_at);
    file.set_double_word(20, static_cast<uint32_t>(parts.flag_b.size()));
    file.set_double_word(24, pixels_at);
    file.set_double_word(28, static_cast<uint32_t>(parts.pixels.size()));
    append(file.bytes, parts.palette);
    append(file.bytes, parts.flag_a);
    append(file.bytes, parts.flag_b);
    append(file.bytes, parts.pixels);
    return file;
}

void fill_sections(const std::vector<std::string>& flag_lines,
                   const std::vector<std::string>& pixel_rows, MagParts& parts) {
    parts.flag_a.clear();
    parts.flag_b.clear();
    parts.pixels.clear();
    std::vector<uint8_t> above;
    size_t bit = 0;
    for (size_t y = 0; y < flag_lines.size(); ++y) {
        const std::string& flags = flag_lines[y];
        above.resize(flags.size() / 2, 0);
        for (size_t pair = 0; pair < flags.size() / 2; ++pair, ++bit) {
            const auto byte = static_cast<uint8_t>(hex_digit(flags[2 * pair]) << 4 |
                                                   hex_digit(flags[2 * pair + 1]));
            if (bit % 8 == 0) parts.flag_a.push_back(0);
            if (byte != above[pair]) {
                parts.flag_a.back() |= static_cast<uint8_t>(0x80 >> bit % 8);
                parts.flag_b.push_back(static_cast<uint8_t>(byte ^ above[pair]));
            }
            above[pair] = byte;
        }
        for (size_t cell = 0; cell < flags.size(); ++cell) {
            if (flags[cell] != '0') continue;
            const std::string four = pixel_rows[y].substr(cell * 4, 4);
            parts.pixels.push_back(
                static_cast<uint8_t>(hex_digit(four[0]) << 4 | hex_digit(four[1])));
            parts.pixels.push_back(
                static_cast<uint8_t>(hex_digit(four[2]) << 4 | hex_digit(four[3])));
        }
    }
}

const std::vector<std::string> hand_flag_lines = {
    "000000", "000000", "000000", "000000", "000000", "000000", "000000", "000000", "000000",
    "000030", "000000", "000000", "607285", "010001", "010001", "90A40B", "FC0D0E",
};

const std::vector<std::string> hand_pixel_rows = {
    "00011016202B30304045505A",  // cells of the pixel data only
    "3108411D51226137714C8151", "620F72148229923EA243B258", "9306A31BB320C335D34AE35F",
    "C40DD412E427F43C04411456", "F5040519152E25333548455D", "260B36104625563A664F7654",
    "57026717772C87319746A75B", "8809981EA823B838C84DD852",
    "B900C915D92AE93FB9000959",  // cell 4 from 4 to the left
    "EA07FA1C0A211A362A4B3A50", "1B0E2B133B284B3D5B426B57",
    "EA075C1AFA1C5C1A0A215B42",  // 2 up; 1 left 2 up; 2 left; 2 left 2 up; 1 left 1 up
    "7D0C7D0C9D26AD3BBD40BD40",  // 1 left, twice
    "AE03AE03CE2DDE32EE47EE47",  // the same flags as the line above
    "1B0EEF1F2B13DE321F4E4B3D",  // 4 up; 1 left 4 up; 1 up; 2 left 4 up
    "0001981E208BA82340A5B838",  // 16 up; 8 up; 1 left 8 up; 2 left 8 up
};

std::vector<uint8_t> hand_palette_bytes() {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 48; ++i)
        bytes.push_back(static_cast<uint8_t>((i * 5 % 16) << 4 | (i % 16)));
    return bytes;
}

MagParts hand_built_parts() {
    MagParts parts;
    parts.user_name = "\x83\x7d\x83\x4c user         ";  // Shift-JIS, 18 bytes
    parts.comment = "drawn by hand \x82\xa0";
    parts.x0 = 13;
    parts.y0 = 3;
    parts.x1 = 29;
    parts.y1 = 19;
    parts.palette = hand_palette_bytes();
    fill_sections(hand_flag_lines, hand_pixel_rows, parts);
    return parts;
}

}  // namespace test
