// The layout of a Pi file, shared by its reader and its writer.
//
// A file starts with "Pi" and a comment ended by 1Ah, then any bytes up to a
// 00h; then the mode byte (bit 7: the palette is left out), the pixel
// aspect n:m, the plane count (4 for 16 colours), a 4-byte saver model, a
// big-endian word giving the size of an extension area and that area, the
// width and height (big-endian words), the palette (16 colours R G B, the
// level in each byte's high half) unless the mode leaves it out, and the
// picture's bitstream, high bit first.
//
// The bitstream works on units of two pixels, left to right and line by
// line (a line's right end joins the next line's left end), over two lines
// above the picture that hold the first two colours over and over. It holds
// the first two colours, then copies: a position code (where the copy comes
// from) and a length in units. A position code equal to the previous one
// means no copy but colours instead: two colours, a 1 bit and two more, ...,
// up to a 0 bit, after which a position code follows again (any of the five).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace picture::pi {

constexpr uint8_t signature[] = {'P', 'i'};
constexpr size_t signature_bytes = 2;
constexpr uint8_t comment_end = 0x1a;
constexpr uint8_t dummy_end = 0x00;

constexpr uint8_t mode_no_palette = 0x80;
constexpr uint8_t planes_16_colours = 4;
constexpr uint8_t planes_256_colours = 8;
constexpr size_t saver_model_bytes = 4;
constexpr char saver_model_pc98[] = "PC98";

// Mode, n, m, planes, the saver model and the extension area's size word.
constexpr size_t fixed_fields_bytes = 4 + saver_model_bytes + 2;

// The pixel aspect n:m of a picture of the PC-98's 200-line modes, whose
// pixels are twice as tall as they are wide.
constexpr uint8_t aspect_200_lines_n = 2;
constexpr uint8_t aspect_200_lines_m = 1;

constexpr int colours = 16;
constexpr int unit_pixels = 2;
// Lines above the picture that the bitstream reads from before the picture's
// own lines are there.
constexpr int lines_above = 2;

// The positions a copy comes from, in the order of their codes.
enum Position : uint8_t {
    left_unit,     // two pixels left, or four where those two differ
    line_up,       // one line up
    two_lines_up,  // two lines up
    up_right,      // one line up, one pixel right
    up_left,       // one line up, one pixel left
};
constexpr int position_count = 5;
constexpr int no_position = -1;

// How far back in the pixel stream a position lies, for lines of `width`
// pixels; `left_pair_alike` says whether the two pixels before the current
// one have the same colour.
constexpr int position_distance(int position, int width, bool left_pair_alike) {
    switch (position) {
        case left_unit:
            return left_pair_alike ? 2 : 4;
        case line_up:
            return width;
        case two_lines_up:
            return 2 * width;
        case up_right:
            return width - 1;
        default:
            return width + 1;
    }
}

// The longest length code: 2^24 units are far more than any picture holds.
constexpr int longest_length_prefix = 24;

// The colour codes: for each colour to the left, the 16 colours from the one
// seen last beside it, moved to the front when it is seen again. A code is
// the colour's place in that list: 1x for 0-1, 00x for 2-3, 010xx for 4-7,
// 011xxx for 8-15.
class ColourTable {
  public:
    ColourTable() {
        for (int left = 0; left < colours; ++left) {
            for (int place = 0; place < colours; ++place)
                lists_[left][place] = static_cast<uint8_t>((left - place) & (colours - 1));
        }
    }
    // The colour at `place` after `left`, which moves to the front.
    uint8_t take(int left, int place) {
        auto& list = lists_[left];
        const uint8_t colour = list[place];
        for (int i = place; i > 0; --i)
            list[i] = list[i - 1];
        list[0] = colour;
        return colour;
    }
    // The place of `colour` after `left`.
    int place_of(int left, int colour) const {
        const auto& list = lists_[left];
        int place = 0;
        while (list[place] != colour)
            ++place;
        return place;
    }

  private:
    std::array<std::array<uint8_t, colours>, colours> lists_{};
};

}  // namespace picture::pi
