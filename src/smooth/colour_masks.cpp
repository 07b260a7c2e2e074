#include "smooth/colour_masks.h"

#include <cstring>

#include "panel/current_panel.h"
#include "panel/options.h"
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

// The new plane bytes for the eight pixels of one byte, each pixel taking the
// colour its own colour's cell of the row holds.
void map_byte(const uint8_t (&row_colours)[16], uint8_t (&planes)[platform::plane_count]) {
    uint8_t mapped[platform::plane_count] = {0, 0, 0, 0};
    for (int bit = 0; bit < 8; ++bit) {
        const auto pixel = static_cast<uint8_t>(0x80 >> bit);
        int colour = 0;
        for (int p = 0; p < platform::plane_count; ++p) {
            if ((planes[p] & pixel) != 0) colour |= 1 << p;
        }
        const uint8_t face = row_colours[colour];
        for (int p = 0; p < platform::plane_count; ++p) {
            if ((face & (1 << p)) != 0) mapped[p] |= pixel;
        }
    }
    std::memcpy(planes, mapped, sizeof mapped);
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
    for (int c = 0; c < 16; ++c)
        row_colours[c] = face_colour(static_cast<int16_t>(row_base + c));

    // Row by row: the planes are read and written over the stretch from the
    // first to the last byte that holds a pixel to paint; bytes without one are
    // written back unchanged.
    for (int y = 0; y < 400; ++y) {
        uint8_t m[mask_row_bytes];
        int first = -1;
        int last = -1;
        for (int k = 0; k < mask_row_bytes; ++k) {
            const int offset = y * mask_row_bytes + k;
            m[k] = mask[offset] & workspace::sel_mask[offset];
            if (m[k] == 0) continue;
            if (first < 0) first = k;
            last = k;
        }
        if (first < 0) continue;
        const auto offset = static_cast<uint16_t>(y * mask_row_bytes + first);
        const auto count = static_cast<uint16_t>(last - first + 1);
        uint8_t planes[platform::plane_count][mask_row_bytes];
        for (int p = 0; p < platform::plane_count; ++p) {
            platform::read_plane_block(platform::plane_at(p), offset, planes[p], count);
        }
        for (int k = 0; k < count; ++k) {
            const uint8_t painted = m[first + k];
            if (painted == 0) continue;
            uint8_t bytes[platform::plane_count];
            for (int p = 0; p < platform::plane_count; ++p)
                bytes[p] = planes[p][k];
            map_byte(row_colours, bytes);
            for (int p = 0; p < platform::plane_count; ++p) {
                planes[p][k] =
                    static_cast<uint8_t>((planes[p][k] & ~painted) | (bytes[p] & painted));
            }
        }
        for (int p = 0; p < platform::plane_count; ++p) {
            platform::write_plane_block(platform::plane_at(p), offset, planes[p], count);
        }
    }
}

void paint_in_colour(const uint8_t* mask, int16_t record) {
    uint8_t painted[plane_bytes];
    for (int k = 0; k < plane_bytes; ++k) {
        painted[k] = workspace::sel_mask[k] & workspace::scratch_mask[k] & mask[k];
    }
    platform::grcg_set(face_colour(record));
    platform::write_plane_block(Plane::b, 0, painted, plane_bytes);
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
