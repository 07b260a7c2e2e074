// The one-level undo: the screen and the saved copy are exchanged.
#include <cstring>

#include "panel/display.h"
#include "platform/video.h"
#include "workspace/work_buffers.h"

namespace workspace {

namespace {

using platform::plane_bytes;

bool has_undo() {
    return undo_block_1 != nullptr && undo_planes[0] != nullptr;
}

}  // namespace

void save_undo() {
    if (!has_undo()) return;
    for (int p = 0; p < platform::plane_count; ++p) {
        platform::read_plane_block(platform::plane_at(p), 0, undo_planes[p], plane_bytes);
    }
}

void swap_undo() {
    if (!has_undo()) return;
    // The temporary is the first half of shade_block, free while the panel is hidden.
    uint8_t* temporary = shade_block;
    for (int p = 0; p < platform::plane_count; ++p) {
        const platform::Plane plane = platform::plane_at(p);
        platform::read_plane_block(plane, 0, temporary, plane_bytes);
        platform::write_plane_block(plane, 0, undo_planes[p], plane_bytes);
        std::memcpy(undo_planes[p], temporary, plane_bytes);
    }
}

void undo_command(int16_t, int16_t) {
    panel::with_panel_hidden(swap_undo);
}

}  // namespace workspace
