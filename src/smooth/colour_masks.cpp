#include "smooth/colour_masks.h"

#include <cstring>

#include "smooth/plane_mask.h"

namespace smooth {

namespace {

using picture::plane_count;
constexpr int words = mask_bytes / 8;

uint64_t word_at(const uint8_t* bytes, int w) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + w * 8, 8);
    return word;
}

void put_word(uint8_t* bytes, int w, uint64_t word) {
    std::memcpy(bytes + w * 8, &word, 8);
}

// The pixels of 64 (a word of each plane) whose colour is c: a bit of every
// plane equal to the bit of c.
uint64_t colour_word(Planes planes, int w, uint8_t c) {
    uint64_t same = ~uint64_t{0};
    for (int p = 0; p < plane_count; ++p) {
        const uint64_t flip = (c >> p & 1) != 0 ? 0 : ~uint64_t{0};
        same &= word_at(plane(planes, p), w) ^ flip;
    }
    return same;
}

// What collect_colours found.
struct Collected {
    int16_t colours = 0;
    bool any_pixel = false;
};

// dest := the pixels of the target colours among those of selected(w) in
// each word w, one colour after the other over the whole mask (a loop the
// compiler makes wide).
template <typename Selected>
Collected collect_colours(Planes planes, uint16_t targets, Selected selected, uint8_t* dest) {
    Collected collected;
    uint64_t any = 0;
    for (int c = 0; c < 16; ++c) {
        if ((targets >> c & 1) == 0) continue;
        const uint64_t kept = collected.colours == 0 ? 0 : ~uint64_t{0};
        for (int w = 0; w < words; ++w) {
            const uint64_t found = colour_word(planes, w, static_cast<uint8_t>(c)) & selected(w);
            put_word(dest, w, (word_at(dest, w) & kept) | found);
            any |= found;
        }
        ++collected.colours;
    }
    if (collected.colours == 0) std::memset(dest, 0, mask_bytes);
    collected.any_pixel = any != 0;
    return collected;
}

// Each pixel set in `painted` of 64 takes the colour its own colour's cell
// of the row holds; the other pixels keep theirs. The four plane words are
// changed in registers: a pixel's plane bits flip where its new colour
// differs from its old one.
void map_pixels(const uint8_t (&row_colours)[16], uint64_t painted, uint64_t (&bits)[plane_count]) {
    while (painted != 0) {
        const int at = __builtin_ctzll(painted);
        painted &= painted - 1;
        int colour = 0;
        for (int p = 0; p < plane_count; ++p)
            colour |= static_cast<int>(bits[p] >> at & 1) << p;
        const int changed = colour ^ row_colours[colour];
        for (int p = 0; p < plane_count; ++p)
            bits[p] ^= static_cast<uint64_t>(changed >> p & 1) << at;
    }
}

}  // namespace

int16_t collect_target_colours(Planes planes, uint16_t targets, uint8_t* dest) {
    const auto whole_screen = [](int) { return ~uint64_t{0}; };
    return collect_colours(planes, targets, whole_screen, dest).colours;
}

bool collect_selected_colours(Planes planes, uint16_t targets, const uint8_t* sel, uint8_t* dest) {
    const auto selected = [sel](int w) { return word_at(sel, w); };
    return collect_colours(planes, targets, selected, dest).any_pixel;
}

void read_colour_mask(Planes planes, uint8_t c, uint8_t* dest) {
    for (int w = 0; w < words; ++w)
        put_word(dest, w, colour_word(planes, w, c));
}

// Word by word; only words with a pixel to paint are looked at.
void paint_mapped(Planes planes, const uint8_t* mask, const uint8_t* sel, const uint8_t (&row)[16],
                  const MaskWords& where) {
    uint8_t row_colours[16];
    for (int c = 0; c < 16; ++c)
        row_colours[c] = static_cast<uint8_t>(row[c] & 0x0f);
    where.for_each([&](int w) {
        const uint64_t painted = word_at(mask, w) & word_at(sel, w);
        if (painted == 0) return;
        uint64_t bits[plane_count];
        for (int p = 0; p < plane_count; ++p)
            bits[p] = word_at(plane(planes, p), w);
        map_pixels(row_colours, painted, bits);
        for (int p = 0; p < plane_count; ++p)
            put_word(plane(planes, p), w, bits[p]);
    });
}

void paint_in_colour(Planes planes, const uint8_t* mask, const uint8_t* sel, const uint8_t* also,
                     uint8_t colour, const MaskWords& where) {
    where.for_each([&](int w) {
        const uint64_t painted = word_at(mask, w) & word_at(sel, w) & word_at(also, w);
        if (painted == 0) return;
        for (int p = 0; p < plane_count; ++p) {
            uint8_t* bytes = plane(planes, p);
            const uint64_t old = word_at(bytes, w);
            const uint64_t set = (colour >> p & 1) != 0 ? painted : 0;
            put_word(bytes, w, (old & ~painted) | set);
        }
    });
}

void and_not_mask(uint8_t* dest, const uint8_t* other) {
    for (int k = 0; k < mask_bytes; ++k)
        dest[k] &= static_cast<uint8_t>(~other[k]);
}

void and_not_mask(uint8_t* dest, const uint8_t* other, const MaskWords& where) {
    where.for_each([&](int w) { put_word(dest, w, word_at(dest, w) & ~word_at(other, w)); });
}

}  // namespace smooth
