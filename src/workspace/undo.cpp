// The one-level undo: the screen and the saved copy are exchanged, and with
// them the colours, after a load that brought colours of its own.
#include <cstring>

#include "panel/display.h"
#include "platform/video.h"
#include "settings/palette.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace workspace {

namespace {

using platform::palette_register_bytes;
using platform::plane_bytes;

// The colours of the undo copy's picture, kept when the undo copy was taken
// for a load that brings its own (a smoothing run or a frame file never
// changes them): an undo then exchanges them with the palette registers and
// the resident palette's table too.
uint8_t undo_palette[palette_register_bytes];
bool undo_keeps_palette = false;

bool has_undo() {
    return work.undo_block_1 != nullptr && work.undo_planes[0] != nullptr;
}

void swap_palette() {
    uint8_t shown[palette_register_bytes];
    platform::get_palette(shown);
    put_colours(undo_palette);
    std::memcpy(undo_palette, shown, palette_register_bytes);
}

}  // namespace

void save_undo() {
    if (!has_undo()) return;
    undo_keeps_palette = false;
    for (int p = 0; p < platform::plane_count; ++p) {
        platform::read_plane_block(platform::plane_at(p), 0, work.undo_planes[p], plane_bytes);
    }
}

void save_undo_with_palette() {
    if (!has_undo()) return;
    save_undo();
    platform::get_palette(undo_palette);
    undo_keeps_palette = true;
}

void put_colours(const uint8_t* grb) {
    platform::set_palette(grb);
    settings::set_resident_palette(grb);
}

void reset_undo_palette() {
    std::memset(undo_palette, 0, sizeof undo_palette);
    undo_keeps_palette = false;
}

void swap_undo() {
    if (!has_undo()) return;
    // The temporary is the first half of shade_block, free while the panel is hidden.
    uint8_t* temporary = work.shade_block;
    for (int p = 0; p < platform::plane_count; ++p) {
        const platform::Plane plane = platform::plane_at(p);
        platform::read_plane_block(plane, 0, temporary, plane_bytes);
        platform::write_plane_block(plane, 0, work.undo_planes[p], plane_bytes);
        std::memcpy(work.undo_planes[p], temporary, plane_bytes);
    }
    if (undo_keeps_palette) swap_palette();
}

void undo_command(int16_t, int16_t) {
    panel::with_panel_hidden(swap_undo);
}

}  // namespace workspace
