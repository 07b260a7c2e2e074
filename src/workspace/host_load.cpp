// A picture the host hands over (a file dropped onto the window, one picked
// on the web page), loaded as the frame-load button loads the frame file:
// with the panel off the screen, the picture before it kept for undo, its
// planes put into graphics memory as far as its bytes reach, and its colours,
// when it has any, into the palette registers and the resident palette's
// table (undo takes those back too).
#include <algorithm>

#include "panel/display.h"
#include "platform/host_requests.h"
#include "platform/video.h"
#include "workspace/host_load.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace workspace {

namespace {

using platform::plane_bytes;

void put_planes(const platform::HostPicture& picture) {
    for (int p = 0; p < platform::plane_count; ++p) {
        const uint32_t start = uint32_t{plane_bytes} * static_cast<uint32_t>(p);
        if (picture.bytes_given <= start) return;
        const auto count =
            static_cast<uint16_t>(std::min<uint32_t>(plane_bytes, picture.bytes_given - start));
        platform::write_plane_block(platform::plane_at(p), 0, picture.planes + start, count);
    }
}

void put_picture(const platform::HostPicture& picture) {
    if (picture.palette != nullptr) {
        save_undo_with_palette();
    } else {
        save_undo();
    }
    put_planes(picture);
    if (picture.palette != nullptr) put_colours(picture.palette);
}

}  // namespace

void serve_host_request() {
    platform::HostPicture picture;
    // A file that cannot be read changes nothing, the panel included.
    if (!platform::take_host_picture(picture)) return;
    panel::with_panel_hidden([&picture] { put_picture(picture); });
}

}  // namespace workspace
