#include "draw/blit.h"

#include "platform/screen.h"
#include "platform/video.h"

namespace draw {

namespace {

using platform::Plane;

// The part of a source byte that lands in the first and in the second screen
// byte when it is placed `shift` pixels to the right.
uint8_t first_part(uint8_t b, int16_t shift) {
    return static_cast<uint8_t>(b >> shift);
}
uint8_t second_part(uint8_t b, int16_t shift) {
    return static_cast<uint8_t>(b << (8 - shift));
}

// Read-modify-write mode with four tiles; the mode write restarts the tile
// sequence at plane B.
void load_tiles(const uint8_t (&tiles)[platform::plane_count]) {
    platform::out_port(platform::port_grcg_mode, platform::grcg_mode_rmw);
    for (uint8_t tile : tiles)
        platform::out_port(platform::port_grcg_tile, tile);
}

}  // namespace

void blit_mono(uint16_t offset, int16_t shift, int16_t bytes_per_row, int16_t rows,
               const uint8_t* bitmap, DrawColour colour) {
    for (int16_t r = 0; r < rows; ++r) {
        for (int16_t j = 0; j < bytes_per_row; ++j) {
            const uint8_t b = *bitmap++;
            const uint16_t at = static_cast<uint16_t>(offset + j);
            put_byte(at, first_part(b, shift), colour);
            put_byte(static_cast<uint16_t>(at + 1), second_part(b, shift), colour);
        }
        offset = static_cast<uint16_t>(offset + platform::row_bytes);
    }
}

void blit_colour(uint16_t offset, int16_t shift, int16_t bytes_per_row, int16_t rows,
                 const uint8_t* bitmap) {
    const int plane_block = bytes_per_row * rows;
    for (int16_t r = 0; r < rows; ++r) {
        for (int16_t j = 0; j < bytes_per_row; ++j) {
            const uint8_t* source = bitmap + r * bytes_per_row + j;
            const uint16_t at = static_cast<uint16_t>(offset + r * platform::row_bytes + j);
            uint8_t first[platform::plane_count];
            uint8_t second[platform::plane_count];
            for (int k = 0; k < platform::plane_count; ++k) {
                first[k] = first_part(source[k * plane_block], shift);
                second[k] = second_part(source[k * plane_block], shift);
            }
            load_tiles(first);
            platform::write_plane(Plane::b, at, first_part(0xff, shift));
            load_tiles(second);
            platform::write_plane(Plane::b, static_cast<uint16_t>(at + 1),
                                  second_part(0xff, shift));
        }
    }
    platform::grcg_off();
}

}  // namespace draw
