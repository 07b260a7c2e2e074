#include "smooth/colour_masks.h"

#include <cstring>

#include "panel/current_panel.h"
#include "panel/options.h"
#include "platform/screen.h"
#include "platform/video.h"
#include "smooth/plane_mask.h"
#include "workspace/work_buffers.h"

namespace smooth {

namespace {

using platform::Plane;
using platform::plane_bytes;

uint8_t face_colour(int16_t record) {
    return static_cast<uint8_t>(panel::current_panel[record].faceColour & 0x0f);
}

// Each pixel set in `painted` of one byte position takes the colour its own
// colour's cell of the row holds; the other pixels keep theirs.
void map_pixels(const uint8_t (&row_colours)[16], uint8_t painted, uint8_t* (&planes)[4]) {
    while (painted != 0) {
        const auto pixel = static_cast<uint8_t>(painted & -painted);
        painted = static_cast<uint8_t>(painted & (painted - 1));
        int colour = 0;
        for (int p = 0; p < platform::plane_count; ++p) {
            if ((*planes[p] & pixel) != 0) colour |= 1 << p;
        }
        const uint8_t face = row_colours[colour];
        for (int p = 0; p < platform::plane_count; ++p) {
            *planes[p] = static_cast<uint8_t>((face & (1 << p)) != 0 ? *planes[p] | pixel
                                                                     : *planes[p] & ~pixel);
        }
    }
}

// The bytes of one row to paint (mask AND sel AND, if given, also), and the
// stretch from the first to the last that is not 00h.
struct Stretch {
    int first = 0;
    uint16_t count = 0;
};

Stretch painted_stretch(const uint8_t* mask, const uint8_t* sel, const uint8_t* also,
                        uint8_t (&painted)[platform::row_bytes]) {
    int first = -1;
    int last = -1;
    for (int w = 0; w < platform::row_bytes; w += 8) {
        uint64_t a, b, c = ~uint64_t{0};
        std::memcpy(&a, mask + w, 8);
        std::memcpy(&b, sel + w, 8);
        if (also != nullptr) std::memcpy(&c, also + w, 8);
        const uint64_t word = a & b & c;
        std::memcpy(painted + w, &word, 8);
        if (word == 0) continue;
        for (int k = w; k < w + 8; ++k) {
            if (painted[k] == 0) continue;
            if (first < 0) first = k;
            last = k;
        }
    }
    if (first < 0) return {};
    return {first, static_cast<uint16_t>(last - first + 1)};
}

}  // namespace

int16_t collect_target_colours(uint8_t* dest) {
    std::memset(dest, 0, plane_bytes);
    int16_t count = 0;
    uint8_t compared[plane_bytes];
    for (int c = 0; c < 16; ++c) {
        if (panel::OptionBytes[panel::target_colours + c] == 0) continue;
        platform::grcg_compare(static_cast<uint8_t>(c));
        platform::read_plane_block(Plane::b, 0, compared, plane_bytes);
        for (int k = 0; k < plane_bytes; ++k)
            dest[k] |= compared[k];
        ++count;
    }
    platform::grcg_off();
    return count;
}

void read_colour_mask(uint8_t* dest, uint8_t c) {
    platform::grcg_compare(c);
    platform::read_plane_block(Plane::b, 0, dest, plane_bytes);
    platform::grcg_off();
}

void paint_mapped(const uint8_t* mask, int16_t row_base) {
    uint8_t row_colours[16];
    for (int c = 0; c < 16; ++c) {
        row_colours[c] = face_colour(static_cast<int16_t>(row_base + c));
    }
    // Row by row: the planes are read and written over the stretch from the
    // first to the last byte that holds a pixel to paint; bytes without one are
    // written back unchanged.
    for (int y = 0; y < platform::screen_height; ++y) {
        uint8_t m[platform::row_bytes];
        const int row = y * platform::row_bytes;
        const Stretch stretch = painted_stretch(mask + row, workspace::sel_mask + row, nullptr, m);
        if (stretch.count == 0) continue;
        const auto offset = static_cast<uint16_t>(row + stretch.first);
        uint8_t planes[platform::plane_count][platform::row_bytes];
        for (int p = 0; p < platform::plane_count; ++p) {
            platform::read_plane_block(platform::plane_at(p), offset, planes[p], stretch.count);
        }
        for (int k = 0; k < stretch.count; ++k) {
            const uint8_t painted = m[stretch.first + k];
            if (painted == 0) continue;
            uint8_t* bytes[platform::plane_count] = {&planes[0][k], &planes[1][k], &planes[2][k],
                                                     &planes[3][k]};
            map_pixels(row_colours, painted, bytes);
        }
        for (int p = 0; p < platform::plane_count; ++p) {
            platform::write_plane_block(platform::plane_at(p), offset, planes[p], stretch.count);
        }
    }
}

// Writing a 00h byte through the charger changes no pixel, so only the stretch
// of each row from its first to its last byte with a pixel to paint is written.
void paint_in_colour(const uint8_t* mask, int16_t record) {
    platform::grcg_set(face_colour(record));
    for (int y = 0; y < platform::screen_height; ++y) {
        uint8_t painted[platform::row_bytes];
        const int row = y * platform::row_bytes;
        const Stretch stretch = painted_stretch(mask + row, workspace::sel_mask + row,
                                                workspace::scratch_mask + row, painted);
        if (stretch.count == 0) continue;
        platform::write_plane_block(Plane::b, static_cast<uint16_t>(row + stretch.first),
                                    painted + stretch.first, stretch.count);
    }
    platform::grcg_off();
}

void and_mask(uint8_t* dest, const uint8_t* other) {
    for (int k = 0; k < plane_bytes; ++k)
        dest[k] &= other[k];
}

void and_not_mask(uint8_t* dest, const uint8_t* other) {
    for (int k = 0; k < plane_bytes; ++k)
        dest[k] &= static_cast<uint8_t>(~other[k]);
}

}  // namespace smooth
