#include "fuzz/checks.h"

#include <array>

#include "machine/pc98.h"
#include "picture/screen_geometry.h"

namespace fuzz {

namespace {

// The bits of each byte of a row that lie inside the box's columns.
std::array<uint8_t, picture::row_bytes> columns_of(const Box& box) {
    std::array<uint8_t, picture::row_bytes> columns{};
    for (int x = box.left; x < box.right; ++x)
        columns[x / 8] |= picture::pixel_bit(x);
    return columns;
}

}  // namespace

bool mask_inside_box(const uint8_t* mask, const Box& box) {
    const auto columns = columns_of(box);
    for (int y = 0; y < picture::height; ++y) {
        const bool row_inside = y >= box.top && y < box.bottom;
        for (int c = 0; c < picture::row_bytes; ++c) {
            // Rows above or below the box allow no bits at all; inside it, the same column bytes
            // serve for every row.
            const uint8_t allowed = row_inside ? columns[c] : 0;
            if ((mask[y * picture::row_bytes + c] & ~allowed) != 0) return false;
        }
    }
    return true;
}

bool mask_inside_mask(const uint8_t* part, const uint8_t* whole) {
    for (int k = 0; k < picture::plane_bytes; ++k) {
        if ((part[k] & ~whole[k]) != 0) return false;
    }
    return true;
}

bool changes_inside_masks(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                          const uint8_t* mask_1, const uint8_t* mask_2) {
    for (int k = 0; k < picture::plane_bytes; ++k) {
        // A pixel's colour is spread over the planes, so a difference in one plane is enough to
        // mark it as changed.
        uint8_t changed = 0;
        for (int p = 0; p < picture::plane_count; ++p)
            changed = static_cast<uint8_t>(
                changed | (a[p * picture::plane_bytes + k] ^ b[p * picture::plane_bytes + k]));
        if ((changed & ~(mask_1[k] | mask_2[k])) != 0) return false;
    }
    return true;
}

void paint_pattern(int seed) {
    machine::Vram& vram = machine::current().vram();
    for (int p = 0; p < picture::plane_count; ++p) {
        uint8_t* plane = vram.window(p);
        for (int i = 0; i < picture::plane_bytes; ++i)
            plane[i] = static_cast<uint8_t>(i * (13 + 2 * seed) + p * 71 + i / 80);
    }
}

void paint_pixels(const Box& box, const uint8_t* pixels, size_t count) {
    // Without bytes the box keeps what it showed, and the remainder by count below never divides
    // by zero.
    if (count == 0) return;
    machine::Vram& vram = machine::current().vram();
    size_t n = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x, ++n) {
            // The count n runs on across rows, so a row of odd width leaves the next one starting
            // mid-byte: in a box 13 wide, the second row begins at n = 13, the low half of byte 6.
            const uint8_t byte = pixels[(n / 2) % count];
            vram.set_pixel(x, y, n % 2 == 0 ? byte >> 4 : byte & 15);
        }
    }
}

}  // namespace fuzz
